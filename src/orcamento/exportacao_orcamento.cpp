#include "orcamento/exportacao_orcamento.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "exportacao/medidas_planilha.h"

#include <QStringList>

namespace velquin {

namespace {

using C = TCelula;

constexpr int COLUNA_TIPO = 1;
constexpr int COLUNA_QUANTIDADE = 5;
constexpr int PRIMEIRA_COLUNA_REGIME = 6; // preço; o total vem logo depois
constexpr int COLUNAS = PRIMEIRA_COLUNA_REGIME + 2 * QUANTIDADE_REGIMES;

const QString TIPO_ETAPA_PLANILHA = QStringLiteral("Etapa");
const QString SEM_PRECO = QStringLiteral("sem preço");

int ColunaPreco(int regime) {
    return PRIMEIRA_COLUNA_REGIME + 2 * regime;
}
int ColunaTotal(int regime) {
    return ColunaPreco(regime) + 1;
}

QString TextoTipo(const TLinhaOrcamento& linha) {
    if (linha.EhEtapa())
        return TIPO_ETAPA_PLANILHA;
    return linha.TipoItem == TIPO_COMPOSICAO ? QStringLiteral("Composição")
                                             : QStringLiteral("Insumo");
}

TLinhaTabela Linha(EEstiloLinha estilo, std::vector<TCelula> celulas) {
    celulas.resize(COLUNAS);
    return {estilo, std::move(celulas)};
}

TLinhaTabela LinhaContexto(const QString& rotulo, TCelula valor) {
    return Linha(EEstiloLinha::Normal, {C::DeTexto(rotulo), std::move(valor)});
}

// Resumo: rótulo na coluna da descrição e um valor por regime, na coluna do total.
TLinhaTabela LinhaResumo(EEstiloLinha estilo, const QString& rotulo,
                         const std::array<TCelula, QUANTIDADE_REGIMES>& valores) {
    std::vector<TCelula> celulas(COLUNAS);
    celulas[3] = C::DeTexto(rotulo);
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        celulas[size_t(ColunaTotal(r))] = valores[size_t(r)];
    return {estilo, std::move(celulas)};
}

} // namespace

TTabelaExportacao TabelaOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                                  const QString& titulo) {
    const TContextoOrcamento& contexto = orcamento.Contexto;
    const auto& regimes = Regimes();
    TTabelaExportacao tabela;
    tabela.NomeFolha = QStringLiteral("Orçamento");
    tabela.LinhasFixas = LINHA_CABECALHO_PLANILHA + 1;

    auto& linhas = tabela.Linhas;
    linhas.push_back(
        Linha(EEstiloLinha::Titulo, {C::DeTexto(QStringLiteral("Orçamento: ") + titulo)}));
    linhas.push_back(
        LinhaContexto(QStringLiteral("Estado"), C::DeTexto(TextoEstado(contexto.Estado))));
    linhas.push_back(LinhaContexto(QStringLiteral("Referência"),
                                   C::DeTexto(FormatarReferencia(contexto.Referencia))));
    linhas.push_back(LinhaContexto(QStringLiteral("Preços consultados em"),
                                   C::DeTexto(contexto.PrecosConsultadosEm.isValid()
                                                  ? FormatarDataHora(contexto.PrecosConsultadosEm)
                                                  : QStringLiteral("não consultados"))));
    linhas.push_back(
        LinhaContexto(QStringLiteral("BDI"),
                      C::DeNumero(DecimalEmDouble(contexto.Bdi, 4), EFormatoCelula::Percentual)));
    linhas.push_back(Linha(EEstiloLinha::Normal, {}));

    std::vector<TCelula> cabecalho = {
        C::DeTexto(QStringLiteral("Item")),    C::DeTexto(QStringLiteral("Tipo")),
        C::DeTexto(QStringLiteral("Código")),  C::DeTexto(QStringLiteral("Descrição")),
        C::DeTexto(QStringLiteral("Unidade")), C::DeTexto(QStringLiteral("Quantidade"))};
    for (const TRegime& regime : regimes) {
        cabecalho.push_back(C::DeTexto(QStringLiteral("Preço unitário %1 (R$)").arg(regime.Texto)));
        cabecalho.push_back(C::DeTexto(QStringLiteral("Total %1 (R$)").arg(regime.Texto)));
    }
    linhas.push_back(Linha(EEstiloLinha::Cabecalho, std::move(cabecalho)));

    const int primeira = int(linhas.size());
    const auto& itens = orcamento.Linhas;
    for (size_t i = 0; i < itens.size(); ++i) {
        const TLinhaOrcamento& item = itens[i];
        const int r = int(linhas.size());
        std::vector<TCelula> celulas = {C::DeTexto(NumeroLinha(totais, i)),
                                        C::DeTexto(TextoTipo(item)), C::DeTexto(item.Codigo),
                                        C::DeTexto(item.Descricao), C::DeTexto(item.Unidade)};
        if (item.EhEtapa()) {
            celulas.resize(COLUNAS);
            const size_t fim = FimDoBloco(itens, i);
            const TTotaisRegimes& subtotal = totais.Subtotais[size_t(totais.Etapa[i])];
            for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
                const double valor = CentavosEmReais(subtotal[size_t(g)].Direto);
                const QString coluna = LetraColuna(ColunaTotal(g));
                celulas[size_t(ColunaTotal(g))] =
                    fim > i + 1 ? C::DeFormula(QStringLiteral("=SUM(%1%2:%1%3)")
                                                   .arg(coluna)
                                                   .arg(r + 2)
                                                   .arg(r + 1 + int(fim - i - 1)),
                                               valor, EFormatoCelula::Dinheiro)
                                : C::DeNumero(0, EFormatoCelula::Dinheiro);
            }
            linhas.push_back({EEstiloLinha::Destaque, std::move(celulas)});
            continue;
        }
        celulas.push_back(C::DeNumero(DecimalEmDouble(item.Quantidade, CASAS_QUANTIDADE),
                                      EFormatoCelula::Quantidade));
        const QString quantidade = ReferenciaCelula(r, COLUNA_QUANTIDADE);
        for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
            const auto& preco = item.Precos[size_t(g)];
            const QString celulaPreco = ReferenciaCelula(r, ColunaPreco(g));
            const QString formula = QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%3*%1,2))")
                                        .arg(celulaPreco, SEM_PRECO, quantidade);
            if (preco) {
                celulas.push_back(
                    C::DeNumero(DecimalEmDouble(*preco, CASAS_PRECO), EFormatoCelula::Dinheiro));
                celulas.push_back(C::DeFormula(formula,
                                               CentavosEmReais(TotalLinha(item.Quantidade, *preco)),
                                               EFormatoCelula::Dinheiro));
            } else {
                celulas.push_back(C());
                celulas.push_back(C::DeFormulaTexto(formula, SEM_PRECO));
            }
        }
        linhas.push_back({EEstiloLinha::Normal, std::move(celulas)});
    }
    const int ultima = int(linhas.size()) - 1;
    const bool temLinhas = ultima >= primeira;
    linhas.push_back(Linha(EEstiloLinha::Normal, {}));

    const TComparacaoRegimes comparacao = CompararRegimes(totais.Regimes, contexto.Bdi);
    // Linhas do Excel (contadas de 1): o cabeçalho do resumo vem agora, o custo direto depois.
    const int linhaDireto = int(linhas.size()) + 2;
    const int linhaBdi = linhaDireto + 2;
    const int linhaTotal = linhaDireto + 3;
    std::array<TCelula, QUANTIDADE_REGIMES> titulos, direto, semPreco, bdi, total, diferenca,
        percentual, marca;
    QStringList totaisCompletos; // células do total com BDI dos regimes comparáveis
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g)
        if (comparacao[size_t(g)].Diferenca)
            totaisCompletos << LetraColuna(ColunaTotal(g)) + QString::number(linhaTotal);
    const QString menor = QStringLiteral("MIN(%1)").arg(totaisCompletos.join(QLatin1Char(',')));
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
        const TComparacaoRegime& c = comparacao[size_t(g)];
        const QString col = LetraColuna(ColunaTotal(g));
        const QString faixa =
            QStringLiteral("%1$%2:%1$%3").arg(col).arg(primeira + 1).arg(ultima + 1);
        titulos[size_t(g)] = C::DeTexto(regimes.at(g).Texto);
        direto[size_t(g)] = temLinhas
                                ? C::DeFormula(QStringLiteral("=SUMIF($B$%1:$B$%2,\"<>%3\",%4)")
                                                   .arg(primeira + 1)
                                                   .arg(ultima + 1)
                                                   .arg(TIPO_ETAPA_PLANILHA, faixa),
                                               CentavosEmReais(c.Direto), EFormatoCelula::Dinheiro)
                                : C::DeNumero(0, EFormatoCelula::Dinheiro);
        semPreco[size_t(g)] =
            temLinhas ? C::DeFormula(QStringLiteral("=COUNTIF(%1,\"%2\")").arg(faixa, SEM_PRECO),
                                     c.SemPreco, EFormatoCelula::Inteiro)
                      : C::DeNumero(0, EFormatoCelula::Inteiro);
        bdi[size_t(g)] = C::DeFormula(QStringLiteral("=ROUND(%1%2*%3,2)")
                                          .arg(col)
                                          .arg(linhaDireto)
                                          .arg(ReferenciaCelula(LINHA_BDI_PLANILHA, 1, true)),
                                      CentavosEmReais(c.Bdi), EFormatoCelula::Dinheiro);
        total[size_t(g)] =
            C::DeFormula(QStringLiteral("=%1%2+%1%3").arg(col).arg(linhaDireto).arg(linhaBdi),
                         CentavosEmReais(c.ComBdi), EFormatoCelula::Dinheiro);
        const QString celulaTotal = col + QString::number(linhaTotal);
        if (c.Diferenca) {
            diferenca[size_t(g)] =
                C::DeFormula(QStringLiteral("=%1-%2").arg(celulaTotal, menor),
                             CentavosEmReais(*c.Diferenca), EFormatoCelula::Dinheiro);
            percentual[size_t(g)] =
                c.DiferencaPercentual
                    ? C::DeFormula(QStringLiteral("=ROUND(%1/%2-1,4)").arg(celulaTotal, menor),
                                   DecimalEmDouble(*c.DiferencaPercentual, 4),
                                   EFormatoCelula::Percentual)
                    : C::DeTexto(QStringLiteral("—"));
        } else {
            const QString motivo =
                c.SemPreco > 0 ? TextoSemPreco(c.SemPreco) : QStringLiteral("sem comparação");
            diferenca[size_t(g)] = C::DeTexto(motivo);
            percentual[size_t(g)] = C::DeTexto(QStringLiteral("—"));
        }
        marca[size_t(g)] = C::DeTexto(c.MaisBarato ? QStringLiteral("mais barato") : QString());
    }
    linhas.push_back(LinhaResumo(EEstiloLinha::Cabecalho, QStringLiteral("Resumo"), titulos));
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Custo direto"), direto));
    linhas.push_back(
        LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Itens sem preço"), semPreco));
    linhas.push_back(LinhaResumo(
        EEstiloLinha::Normal, QStringLiteral("BDI (%1)").arg(TextoPercentual(contexto.Bdi)), bdi));
    linhas.push_back(LinhaResumo(EEstiloLinha::Total, QStringLiteral("Total com BDI"), total));
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal,
                                 QStringLiteral("Diferença para o mais barato"), diferenca));
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal,
                                 QStringLiteral("Diferença para o mais barato (%)"), percentual));
    linhas.push_back(
        LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Regime mais barato"), marca));
    // Só a descrição quebra; as outras colunas têm a largura do que mostram.
    DiagramarParaImpressao(tabela, {0, 0, 0, LARGURA_DESCRICAO_PLANILHA}, LINHA_CABECALHO_PLANILHA,
                           QStringLiteral("Orçamento: ") + titulo);
    return tabela;
}

} // namespace velquin
