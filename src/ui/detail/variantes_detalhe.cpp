/*
 * Supplies the settings that make one history panel and one comparison panel serve both detail
 * windows: request type, geometry, texts and formatting functions. Each function builds its table
 * on the first call and then returns the same constant object. The panels keep references to these
 * objects, so they must remain static.
 */
#include "ui/detail/variantes_detalhe.h"

#include "domain/dinheiro.h"
#include "ui/detail/formatos_detalhe.h"

namespace velquin {

namespace {
// Fixes the number of decimals at two, giving the one-argument form that FormatoValor requires.
QString NumeroLocal(double v) {
    return FormatarNumeroLocal(v, 2);
}
} // namespace

const TVarianteHistorico& VarianteHistoricoComposicao() {
    // The lambda fills the fields by name and runs once. Flags not mentioned, such as ModoInsumo
    // and TemVariacao, keep the false given in the struct.
    static const TVarianteHistorico v = [] {
        TVarianteHistorico h;
        h.Tipo = QStringLiteral("composicao");
        h.AlturaTopo = 55;
        h.Titulo = QRect(10, 17, 450, 22);
        h.TituloInicial = QStringLiteral("Evolução dos preços da composição");
        h.Periodo = QRect(620, 10, 160, 28);
        // The blocks must not overlap: the chart ends at 60 + 275 = 335 and the grid starts at
        // 345.
        h.Grafico = QRect(0, 60, 800, 275);
        h.Grade = QRect(0, 345, 800, 250);
        h.AlturaLinha = 27;
        h.LargurasIniciais = {180, 250, 250};
        h.StatusConsultando = QStringLiteral("Consultando histórico da composição...");
        h.StatusCarregado = QStringLiteral("Histórico da composição carregado.");
        h.TituloSemPontos =
            QStringLiteral("Não existem preços históricos para o período selecionado.");
        h.PrecoGrade = NumeroLocal;
        h.Moeda = FormatarMoedaLocal;
        h.Referencia = FormatarReferenciaPrefixo;
        h.Estilo = &EstiloHistoricoComposicao();
        return h;
    }();
    return v;
}

const TVarianteHistorico& VarianteHistoricoInsumo() {
    static const TVarianteHistorico v = [] {
        TVarianteHistorico h;
        h.Tipo = QStringLiteral("insumo");
        // The taller header makes room for the variation line, so the chart and grid start 20
        // pixels lower than in the other variant.
        h.AlturaTopo = 75;
        h.Titulo = QRect(16, 10, 450, 20);
        h.TituloInicial = QStringLiteral("Evolução mensal dos preços");
        h.TemVariacao = true;
        h.Periodo = QRect(650, 8, 150, 30);
        h.Grafico = QRect(0, 80, 800, 275);
        h.Grade = QRect(0, 365, 800, 250);
        h.AlturaLinha = 25;
        h.GradeAjustavel = true;
        h.LargurasIniciais = {180, 200, 200};
        h.StatusConsultando = QStringLiteral("Consultando histórico de preços...");
        h.ModoInsumo = true;
        h.StatusCarregado = QStringLiteral("Histórico de preços carregado.");
        h.TituloSemPontos =
            QStringLiteral("Não há histórico disponível para este insumo no período selecionado.");
        h.TituloComPeriodo = true;
        h.PrecoGrade = FormatarMoeda;
        h.Moeda = FormatarMoeda;
        h.Referencia = FormatarReferenciaExata;
        h.Estilo = &EstiloHistoricoInsumo();
        return h;
    }();
    return v;
}

const TVarianteComparacao& VarianteComparacaoComposicao() {
    // The values follow the field order of TVarianteComparacao; reordering the struct requires
    // reordering them here and below.
    static const TVarianteComparacao v{QStringLiteral("composicao"), FormatarMoedaLocal,
                                       FormatarReferenciaPrefixo, false};
    return v;
}

const TVarianteComparacao& VarianteComparacaoInsumo() {
    static const TVarianteComparacao v{QStringLiteral("insumo"), FormatarMoeda,
                                       FormatarReferenciaExata, true};
    return v;
}

} // namespace velquin
