#pragma once

// Modelo leve das grades de resultado: só textos, uma linha por item da página. A pintura
// célula a célula (cores, negrito) fica com o estilo da grade, que consulta Celula().

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace velquin {

class TModeloResultados : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloResultados(QObject* pai = nullptr);

    // Títulos e alinhamentos das colunas (sem alinhamento: à esquerda, centrado na altura);
    // corta o modelo à linha de títulos (nenhuma linha de dados).
    void DefinirColunas(const QStringList& titulos, std::vector<Qt::Alignment> alinhamentos = {});
    // Troca todas as linhas de uma vez: "celulas" tem linhas × ColumnCount() textos.
    void Preencher(int linhas, std::vector<QString>&& celulas);
    // Volta à linha de títulos.
    void Cortar();

    int Linhas() const { return FLinhas; }
    int Colunas() const { return int(FTitulos.size()); }
    // Texto da célula de dados (linha 0 = primeiro item); "" fora dos limites.
    QString Celula(int linha, int coluna) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    QStringList FTitulos;
    std::vector<Qt::Alignment> FAlinhamentos;
    std::vector<QString> FCelulas;
    int FLinhas = 0;
};

} // namespace velquin
