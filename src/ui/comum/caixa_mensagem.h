#pragma once

// Todas as caixas de mensagem e janelas modais do programa passam por aqui, para que um
// teste possa ler a caixa que seria mostrada e respondê-la sem laço modal real.

#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace velquin {

struct TCaixa {
    QMessageBox::Icon Icone = QMessageBox::NoIcon;
    QString Titulo;
    QString Texto;
    QMessageBox::StandardButtons Botoes = QMessageBox::Ok;
    QMessageBox::StandardButton Padrao = QMessageBox::NoButton;
};

// Título das caixas simples: o nome do programa, posto na própria caixa.
inline const QString TITULO_PROGRAMA = QStringLiteral("Velquin Consulta");

// Mostra a caixa (modal) e devolve o botão escolhido.
QMessageBox::StandardButton MostrarCaixa(QWidget* pai, const TCaixa& caixa);

// Mensagem simples: título do programa, OK, sem ícone.
void MostrarMensagem(QWidget* pai, const QString& texto);
// Caixa de OK com ícone e título (título vazio: o padrão do ícone, como "Aviso").
void MostrarAviso(QWidget* pai, const QString& texto, QMessageBox::Icon icone,
                  const QString& titulo = {});
// Pergunta com Sim e Não; só Sim devolve true.
bool Perguntar(QWidget* pai, const QString& texto, const QString& titulo = {},
               QMessageBox::Icon icone = QMessageBox::Question);

// Título padrão de cada ícone ("Informação", "Aviso", "Erro", "Confirmação"; sem ícone, o nome
// do programa).
QString TituloPadrao(QMessageBox::Icon icone);

// Executa um diálogo modal; devolve o resultado de exec().
int ExecutarModal(QDialog* dialogo);

// Ganchos de teste: nullptr volta ao comportamento real.
using ManipuladorCaixa = std::function<QMessageBox::StandardButton(const TCaixa&)>;
using ManipuladorModal = std::function<int(QDialog*)>;
void DefinirManipuladorCaixa(ManipuladorCaixa manipulador);
void DefinirManipuladorModal(ManipuladorModal manipulador);

} // namespace velquin
