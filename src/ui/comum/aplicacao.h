#pragma once

// A QApplication do programa e o relatório geral de erros que escapam dos eventos
// (aplicacao.cpp).

#include <QApplication>
#include <QString>
#include <exception>

namespace velquin {

// A aplicação do programa: todo erro que escapa de um tratador de evento chega ao relatório
// geral de erros (caixa com a mensagem em português), em vez de encerrar o programa calado.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Texto em português de um erro: Mensagem() de ErroConfiguracoes, senão what() em UTF-8;
// "Ocorreu um erro inesperado." quando não há texto.
QString MensagemDoErro(const std::exception& erro);

// Relatório geral de erros: mostra a mensagem numa caixa de erro (caixa_mensagem.h) e a registra
// no stderr. Usado por TAplicacao::notify e por quem trata um erro fora de um evento.
void RelatarErro(QWidget* pai, const std::exception& erro);
void RelatarErro(QWidget* pai, const QString& mensagem);

} // namespace velquin
