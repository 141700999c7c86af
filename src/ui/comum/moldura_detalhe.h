#pragma once

// Partes comuns às duas janelas de detalhe: a janela (título, tamanho, só o botão de fechar,
// centrada na tela), o cabeçalho de rótulos que esticam com a janela, o rodapé com status e
// "Fechar", e rótulos de cabeçalho posicionados.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace velquin {

void MontarJanelaDetalhe(QDialog* janela, const QString& titulo, const QSize& tamanho,
                         const QSize& minimo);

// pnlCabecalho: altura fixa, fundo #FAF7F5. Os controles postos em Elasticos esticam com a
// janela até a folga à direita dada, e nunca passam da borda (na largura mínima, uma largura
// fixa cortaria o texto pela borda da janela).
class TCabecalhoDetalhe : public QWidget {
    Q_OBJECT
public:
    TCabecalhoDetalhe(QWidget* janela, int altura);
    QList<QPair<QWidget*, int>> Elasticos; // controle e folga à direita

protected:
    void resizeEvent(QResizeEvent* evento) override;
};

// pnlRodape: 48 de altura; lblStatus em 15, 15; btnFechar ancorado em cima e à direita.
class TRodapeDetalhe : public QWidget {
    Q_OBJECT
public:
    TRodapeDetalhe(QDialog* janela, int larguraStatus);
    QLabel* lblStatus = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    int FLarguraStatus;
};

// Rótulo com fonte "Segoe UI" do tamanho dado e cor (inválida: a padrão). Um texto que não
// cabe mostra só linhas inteiras e termina em "…" (TRotuloElidido).
QLabel* CriarRotuloCabecalho(QWidget* pai, const QString& nome, const QRect& area, int pontos,
                             bool negrito, const QColor& cor, const QString& texto = {});
void DefinirCorTexto(QLabel* rotulo, const QColor& cor);

// Rótulo dos topos dos painéis de histórico e comparação: tamanho 9, #606060.
QLabel* CriarRotuloPainel(QWidget* pai, const char* nome, const QRect& area, bool negrito,
                          const QString& texto);

// A grade com uma linha só, a mensagem na primeira célula ocupando a largura de todas as colunas
// (sozinha, a primeira coluna a cortaria: "Falha na con..."); as outras células vazias.
void MostrarMensagemNaGrade(QTableWidget* grade, const QString& mensagem);

// Área rolável de fundo branco que ocupa o painel (margens de 5).
QScrollArea* CriarRolagemPainel(QWidget* painel, const QString& nome);

} // namespace velquin
