#pragma once

// Intercepta as caixas de mensagem e os diálogos modais durante um teste.
// Registra cada caixa e responde com a próxima resposta da fila (OK/Não quando vazia).

#include "ui/comum/caixa_mensagem.h"

#include <QDialog>
#include <QList>
#include <functional>

namespace velquin::teste {

class CaixasDeTeste {
public:
    CaixasDeTeste();
    ~CaixasDeTeste();
    CaixasDeTeste(const CaixasDeTeste&) = delete;
    CaixasDeTeste& operator=(const CaixasDeTeste&) = delete;

    void Responder(QMessageBox::StandardButton resposta) { FRespostas.append(resposta); }
    // Diálogos modais: a função decide o resultado (padrão: Rejected sem mostrar).
    void AoAbrirModal(std::function<int(QDialog*)> acao) { FAcaoModal = std::move(acao); }
    // Roda quando a caixa seria mostrada, antes da resposta: o teste vê a tela daquele momento.
    void AoMostrarCaixa(std::function<void(const TCaixa&)> acao) { FAoMostrar = std::move(acao); }

    const QList<TCaixa>& Caixas() const { return FCaixas; }
    QStringList Textos() const;
    const TCaixa& Ultima() const { return FCaixas.last(); }
    int Quantidade() const { return FCaixas.size(); }
    void Limpar() { FCaixas.clear(); }
    int ModaisAbertos() const { return FModais; }

private:
    QList<TCaixa> FCaixas;
    QList<QMessageBox::StandardButton> FRespostas;
    std::function<int(QDialog*)> FAcaoModal;
    std::function<void(const TCaixa&)> FAoMostrar;
    int FModais = 0;
};

} // namespace velquin::teste
