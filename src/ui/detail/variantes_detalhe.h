#pragma once

// As poucas diferenças entre os painéis de histórico e de comparação das duas janelas de
// detalhe (composição e insumo), numa tabela só (variantes_detalhe.cpp). Os painéis são uma
// classe cada.

#include "ui/detail/desenho_historico.h"

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

namespace velquin {

using FormatoTexto = std::function<QString(const QString&)>;
using FormatoValor = std::function<QString(double)>;

struct TVarianteHistorico {
    QString Tipo; // "composicao" ou "insumo", como vai na requisição
    int AlturaTopo = 55;
    QRect Titulo;
    QString TituloInicial;
    bool TemVariacao = false; // linha "Variação no período" (insumo)
    QRect Periodo;
    QRect Grafico;
    QRect Grade;
    int AlturaLinha = 27;
    bool GradeAjustavel = false; // colunas redimensionáveis e barra vertical (insumo)
    QList<int> LargurasIniciais;
    QString StatusConsultando;
    // Insumo: esvazia o histórico ao começar, desabilita "Fechar" durante a consulta e, em
    // falha, mostra a grade e o gráfico vazios. Composição: mantém o que mostrava.
    bool ModoInsumo = false;
    QString StatusCarregado;
    QString TituloSemPontos;
    bool TituloComPeriodo = false; // "Evolução mensal dos preços - Últimos 12 meses"
    FormatoValor PrecoGrade;
    FormatoValor Moeda;
    FormatoTexto Referencia;
    const TEstiloGraficoHistorico* Estilo = nullptr;
};

struct TVarianteComparacao {
    QString Tipo;
    FormatoValor Moeda;
    FormatoTexto Referencia;
    bool RecusaSemEncargos = false; // insumo: "SEM_ENCARGOS" não é comparado
};

const TVarianteHistorico& VarianteHistoricoComposicao();
const TVarianteHistorico& VarianteHistoricoInsumo();
const TVarianteComparacao& VarianteComparacaoComposicao();
const TVarianteComparacao& VarianteComparacaoInsumo();

} // namespace velquin
