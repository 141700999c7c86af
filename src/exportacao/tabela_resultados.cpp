/*
 * Turns a paged query into one table. LerConsulta starts with the title row from TabelaResultados,
 * then fetches the pages in order and adds the items of each with AcrescentarItens. The first page
 * decides how many are read, and the result carries how the reading ended.
 */
#include "exportacao/tabela_resultados.h"

#include "domain/pagina_resposta.h"

#include <algorithm>

namespace velquin {

namespace {

// Pixels da grade por caractere da planilha, na fonte das duas.
constexpr double PIXELS_POR_CARACTERE = 7.0;
constexpr int MAXIMO_PAGINAS = 1000000;

// Titles and item rows both filter through this test, which keeps each value under its own title.
bool NaPlanilha(const TColunaResultado& coluna) {
    return !coluna.TituloPlanilha.isEmpty();
}

TCelula CelulaDe(const TColunaResultado& coluna, const TValorPlanilha& valor) {
    if (!valor.EhNumero)
        return TCelula::DeTexto(valor.Texto);
    return TCelula::DeNumero(valor.Numero, coluna.Formato == EFormatoColuna::Dinheiro
                                               ? EFormatoCelula::Dinheiro
                                               : EFormatoCelula::Geral);
}

} // namespace

TTabelaExportacao TabelaResultados(const TColunasResultado& colunas, const QString& nomeFolha) {
    TTabelaExportacao tabela;
    tabela.NomeFolha = nomeFolha;
    tabela.LinhasFixas = 1;
    TLinhaTabela titulos{EEstiloLinha::Cabecalho, {}};
    for (const TColunaResultado& coluna : colunas.Todas()) {
        if (!NaPlanilha(coluna))
            continue;
        // The wider of the two wins: a 70-pixel column gives 10 characters, but the title
        // "Descrição" needs 9 + 2 = 11, so 11 is used.
        titulos.Celulas.push_back(TCelula::DeTexto(coluna.TituloPlanilha));
        // A largura da grade, ou a de um título que não caberia nela.
        tabela.Larguras.push_back(
            std::max(coluna.Largura / PIXELS_POR_CARACTERE, coluna.TituloPlanilha.size() + 2.0));
    }
    tabela.Linhas.push_back(std::move(titulos));
    return tabela;
}

void AcrescentarItens(TTabelaExportacao& tabela, const Json& dados,
                      const TColunasResultado& colunas, const TRegime& regime) {
    for (const Json& item : dados) {
        TLinhaTabela linha;
        for (const TColunaResultado& coluna : colunas.Todas())
            if (NaPlanilha(coluna))
                linha.Celulas.push_back(CelulaDe(coluna, coluna.Planilha(item, regime)));
        tabela.Linhas.push_back(std::move(linha));
    }
}

// Fim starts as Falhou, so the early returns for a failed search or a refused page need only leave
// the message in place.
TPlanilhaConsulta LerConsulta(const TConsultaPlanilha& consulta,
                              const AndamentoPaginas& andamento) {
    TPlanilhaConsulta lida;
    lida.Tabela = TabelaResultados(*consulta.Colunas, consulta.NomeFolha);
    // One page is assumed until the first answer arrives, which is what lets the loop begin.
    int totalPaginas = 1;
    for (int numero = 1; numero <= totalPaginas; ++numero) {
        Json resposta;
        if (!consulta.BuscarPagina(numero, resposta, lida.Mensagem))
            return lida;
        const TPaginaResposta pagina = LerPaginaResposta(resposta);
        if (!pagina.Aceita(consulta.Contadores)) {
            lida.Mensagem =
                QStringLiteral("A resposta da API não contém uma lista válida para exportar.");
            return lida;
        }
        if (numero == 1) {
            // A total out of range falls back to 1 and is not clamped to the maximum. Later pages
            // don't change it, so the loop bound stays fixed.
            const int total = pagina.Contadores(numero).TotalPaginas;
            totalPaginas = total < 1 || total > MAXIMO_PAGINAS ? 1 : total;
        }
        AcrescentarItens(lida.Tabela, *pagina.Dados, *consulta.Colunas, *consulta.Regime);
        lida.Linhas += int(pagina.Dados->size());
        // Called after the page's rows are in, so cancelling on the last page still ends as
        // Cancelada.
        if (andamento && !andamento(numero, totalPaginas)) {
            lida.Fim = EFimLeitura::Cancelada;
            return lida;
        }
    }
    lida.Mensagem.clear();
    lida.Fim = EFimLeitura::Concluida;
    return lida;
}

} // namespace velquin
