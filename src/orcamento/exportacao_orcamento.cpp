#include "orcamento/exportacao_orcamento.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "exportacao/medidas_planilha.h"
#include "orcamento/exportacao_bdi.h"

#include <QStringList>

namespace velquin {

namespace {

using C = TCelula;

constexpr int COLUNA_QUANTIDADE = 5;
constexpr int PRIMEIRA_COLUNA_REGIME = 6; // preço; o total vem logo depois
constexpr int COLUNA_FORNECIMENTO = PRIMEIRA_COLUNA_REGIME + 2 * QUANTIDADE_REGIMES;
// Preço unitário com BDI e total com BDI de cada regime, depois da marca de fornecimento.
constexpr int PRIMEIRA_COLUNA_BDI = COLUNA_FORNECIMENTO + 1;
constexpr int COLUNAS = PRIMEIRA_COLUNA_BDI + 2 * QUANTIDADE_REGIMES;

const QString TIPO_ETAPA_PLANILHA = QStringLiteral("Etapa");
const QString SEM_PRECO = QStringLiteral("sem preço");

int ColunaPreco(int regime) {
    return PRIMEIRA_COLUNA_REGIME + 2 * regime;
}
int ColunaTotal(int regime) {
    return ColunaPreco(regime) + 1;
}
int ColunaPrecoBdi(int regime) {
    return PRIMEIRA_COLUNA_BDI + 2 * regime;
}
int ColunaTotalBdi(int regime) {
    return ColunaPrecoBdi(regime) + 1;
}

const QString MARCA_FORNECIMENTO = QStringLiteral("sim");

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
    tabela.Folhas.push_back(TabelaBdi(contexto.Bdi));
    // A folha do BDI sai impressa como esta, numa página de largura.
    tabela.Folhas.back().Pagina = PaginaImpressa(-1, QStringLiteral("BDI: ") + titulo);

    const auto textoPercentual = [](int regime, bool reduzido) {
        return FormulaTextoPercentual(CelulaBdiRegime(regime, reduzido));
    };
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
    // O BDI de cada regime, lido da folha "BDI": o texto acompanha um componente mudado lá.
    QStringList partesBdi, formulaBdi;
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
        partesBdi << regimes.at(g).Texto + QLatin1Char(' ') +
                         TextoPercentual(totais.Bdis.Principal[size_t(g)]);
        formulaBdi << QStringLiteral("\"%1%2 \"&%3")
                          .arg(g == 0 ? QString() : QStringLiteral(" · "), regimes.at(g).Texto,
                               textoPercentual(g, false));
    }
    linhas.push_back(
        LinhaContexto(QStringLiteral("BDI"),
                      C::DeFormulaTexto(QLatin1Char('=') + formulaBdi.join(QLatin1Char('&')),
                                        partesBdi.join(QStringLiteral(" · ")))));
    linhas.push_back(Linha(EEstiloLinha::Normal, {}));

    std::vector<TCelula> cabecalho = {
        C::DeTexto(QStringLiteral("Item")),    C::DeTexto(QStringLiteral("Tipo")),
        C::DeTexto(QStringLiteral("Código")),  C::DeTexto(QStringLiteral("Descrição")),
        C::DeTexto(QStringLiteral("Unidade")), C::DeTexto(QStringLiteral("Quantidade"))};
    for (const TRegime& regime : regimes) {
        cabecalho.push_back(C::DeTexto(QStringLiteral("Preço unitário %1 (R$)").arg(regime.Texto)));
        cabecalho.push_back(C::DeTexto(QStringLiteral("Total %1 (R$)").arg(regime.Texto)));
    }
    cabecalho.push_back(C::DeTexto(QStringLiteral("Fornecimento (BDI reduzido)")));
    for (const TRegime& regime : regimes) {
        cabecalho.push_back(
            C::DeTexto(QStringLiteral("Preço unitário com BDI %1 (R$)").arg(regime.Texto)));
        cabecalho.push_back(C::DeTexto(QStringLiteral("Total com BDI %1 (R$)").arg(regime.Texto)));
    }
    linhas.push_back(Linha(EEstiloLinha::Cabecalho, std::move(cabecalho)));

    const int primeira = int(linhas.size());
    const auto& itens = orcamento.Linhas;
    for (size_t i = 0; i < itens.size(); ++i) {
        const TLinhaOrcamento& item = itens[i];
        const int r = int(linhas.size());
        std::vector<TCelula> celulas = {C::DeTexto(NumeroLinha(totais, i)),
                                        C::DeTexto(TextoTipoLinha(item)), C::DeTexto(item.Codigo),
                                        C::DeTexto(item.Descricao), C::DeTexto(item.Unidade)};
        if (item.EhEtapa()) {
            celulas.resize(COLUNAS);
            const size_t fim = FimDoBloco(itens, i);
            const TTotaisRegimes& subtotal = totais.Subtotais[size_t(totais.Etapa[i])];
            for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
                const std::pair<int, TCentavos> somas[] = {
                    {ColunaTotal(g), subtotal[size_t(g)].Direto},
                    {ColunaTotalBdi(g), subtotal[size_t(g)].ComBdi}};
                for (const auto& [colunaSoma, valor] : somas) {
                    const QString coluna = LetraColuna(colunaSoma);
                    celulas[size_t(colunaSoma)] =
                        fim > i + 1 ? C::DeFormula(QStringLiteral("=SUM(%1%2:%1%3)")
                                                       .arg(coluna)
                                                       .arg(r + 2)
                                                       .arg(r + 1 + int(fim - i - 1)),
                                                   CentavosEmReais(valor), EFormatoCelula::Dinheiro)
                                    : C::DeNumero(0, EFormatoCelula::Dinheiro);
                }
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
                celulas.push_back(C::DeNumero(PrecoEmDouble(*preco), EFormatoCelula::Dinheiro));
                celulas.push_back(C::DeFormula(formula,
                                               CentavosEmReais(TotalLinha(item.Quantidade, *preco)),
                                               EFormatoCelula::Dinheiro));
            } else {
                celulas.push_back(C());
                celulas.push_back(C::DeFormulaTexto(formula, SEM_PRECO));
            }
        }
        celulas.push_back(C::DeTexto(item.Fornecimento ? MARCA_FORNECIMENTO : QString()));
        const QString fornecimento = ReferenciaCelula(r, COLUNA_FORNECIMENTO);
        for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
            // ARRED(preço × (1 + BDI); 2) e ARRED(quantidade × esse preço; 2): a regra das
            // planilhas de licitação, a mesma do programa (bdi.h).
            const QString celulaPreco = ReferenciaCelula(r, ColunaPreco(g));
            const QString precoBdi =
                QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%1*(1+IF(%3=\"%4\",%5,%6)),2))")
                    .arg(celulaPreco, SEM_PRECO, fornecimento, MARCA_FORNECIMENTO,
                         CelulaBdiRegime(g, true), CelulaBdiRegime(g, false));
            const QString celulaPrecoBdi = ReferenciaCelula(r, ColunaPrecoBdi(g));
            const QString totalBdi = QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%3*%4,2))")
                                         .arg(celulaPreco, SEM_PRECO, quantidade, celulaPrecoBdi);
            const auto unitario = PrecoComBdiDaLinha(item, totais.Bdis, g);
            const auto total = TotalComBdiDaLinha(item, totais.Bdis, g);
            if (unitario && total) {
                celulas.push_back(
                    C::DeFormula(precoBdi, CentavosEmReais(*unitario), EFormatoCelula::Dinheiro));
                celulas.push_back(
                    C::DeFormula(totalBdi, CentavosEmReais(*total), EFormatoCelula::Dinheiro));
            } else {
                celulas.push_back(C::DeFormulaTexto(precoBdi, SEM_PRECO));
                celulas.push_back(C::DeFormulaTexto(totalBdi, SEM_PRECO));
            }
        }
        linhas.push_back({EEstiloLinha::Normal, std::move(celulas)});
    }
    const int ultima = int(linhas.size()) - 1;
    const bool temLinhas = ultima >= primeira;
    linhas.push_back(Linha(EEstiloLinha::Normal, {}));

    const TComparacaoRegimes comparacao = CompararRegimes(totais);
    // Linhas do Excel (contadas de 1): o cabeçalho do resumo vem agora, o custo direto depois.
    const int linhaDireto = int(linhas.size()) + 2;
    const int linhaTotal = linhaDireto + 3;
    std::array<TCelula, QUANTIDADE_REGIMES> titulos, direto, semPreco, bdi, total, diferenca,
        percentual, marca, rotulosBdi;
    QStringList totaisCompletos; // células do total com BDI dos regimes comparáveis
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g)
        if (comparacao[size_t(g)].Diferenca)
            totaisCompletos << LetraColuna(ColunaTotal(g)) + QString::number(linhaTotal);
    const QString menor = QStringLiteral("MIN(%1)").arg(totaisCompletos.join(QLatin1Char(',')));
    const QString tipos = QStringLiteral("$B$%1:$B$%2").arg(primeira + 1).arg(ultima + 1);
    const QString faixaFornecimento = QStringLiteral("$%1$%2:$%1$%3")
                                          .arg(LetraColuna(COLUNA_FORNECIMENTO))
                                          .arg(primeira + 1)
                                          .arg(ultima + 1);
    const QString haFornecimento =
        temLinhas
            ? QStringLiteral("COUNTIF(%1,\"%2\")>0").arg(faixaFornecimento, MARCA_FORNECIMENTO)
            : QStringLiteral("FALSE");
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
        const TComparacaoRegime& c = comparacao[size_t(g)];
        const QString col = LetraColuna(ColunaTotal(g));
        const QString faixa =
            QStringLiteral("%1$%2:%1$%3").arg(col).arg(primeira + 1).arg(ultima + 1);
        const QString faixaBdi = QStringLiteral("%1$%2:%1$%3")
                                     .arg(LetraColuna(ColunaTotalBdi(g)))
                                     .arg(primeira + 1)
                                     .arg(ultima + 1);
        titulos[size_t(g)] = C::DeTexto(regimes.at(g).Texto);
        // Nenhum item com preço no regime: os totais dizem "sem preço", nunca 0.
        const QString semNenhum = QStringLiteral("COUNTIF(%1,\"%2\")=COUNTIF(%3,\"<>%4\")")
                                      .arg(faixa, SEM_PRECO, tipos, TIPO_ETAPA_PLANILHA);
        const auto soma = [&](const QString& colunas, TCentavos valor) {
            const QString formula =
                QStringLiteral("=IF(%1,\"%2\",SUMIF(%3,\"<>%4\",%5))")
                    .arg(semNenhum, SEM_PRECO, tipos, TIPO_ETAPA_PLANILHA, colunas);
            if (!temLinhas)
                return C::DeNumero(0, EFormatoCelula::Dinheiro);
            return c.SemNenhumPreco
                       ? C::DeFormulaTexto(formula, SEM_PRECO)
                       : C::DeFormula(formula, CentavosEmReais(valor), EFormatoCelula::Dinheiro);
        };
        direto[size_t(g)] = soma(faixa, c.Direto);
        semPreco[size_t(g)] =
            temLinhas ? C::DeFormula(QStringLiteral("=COUNTIF(%1,\"%2\")").arg(faixa, SEM_PRECO),
                                     c.SemPreco, EFormatoCelula::Inteiro)
                      : C::DeNumero(0, EFormatoCelula::Inteiro);
        // O valor do BDI é o que as linhas somaram com ele: total com BDI menos o custo direto.
        const QString formulaBdi = QStringLiteral("=IF(ISNUMBER(%1%2),%1%2-%1%3,\"%4\")")
                                       .arg(col)
                                       .arg(linhaTotal)
                                       .arg(linhaDireto)
                                       .arg(SEM_PRECO);
        bdi[size_t(g)] = c.SemNenhumPreco ? C::DeFormulaTexto(formulaBdi, SEM_PRECO)
                                          : C::DeFormula(formulaBdi, CentavosEmReais(c.Bdi),
                                                         EFormatoCelula::Dinheiro);
        total[size_t(g)] = soma(faixaBdi, c.ComBdi);
        rotulosBdi[size_t(g)] = C::DeFormulaTexto(
            QStringLiteral("=\"BDI (\"&%1&IF(%2,\"; fornecimento \"&%3,\"\")&\")\"")
                .arg(textoPercentual(g, false), haFornecimento, textoPercentual(g, true)),
            TextoRotuloBdi(c));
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
                c.SemPreco > 0 ? TextoFaltaRegime(c) : QStringLiteral("sem comparação");
            diferenca[size_t(g)] = C::DeTexto(motivo);
            percentual[size_t(g)] = C::DeTexto(QStringLiteral("—"));
        }
        marca[size_t(g)] = C::DeTexto(c.MaisBarato ? QStringLiteral("mais barato") : QString());
    }
    linhas.push_back(LinhaResumo(EEstiloLinha::Cabecalho, QStringLiteral("Resumo"), titulos));
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Custo direto"), direto));
    linhas.push_back(
        LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Itens sem preço"), semPreco));
    // O rótulo da linha do BDI: o percentual quando é um só para todos, e ao lado de cada
    // valor o BDI do regime; os dois por fórmula, lidos da folha "BDI".
    TLinhaTabela linhaValorBdi = LinhaResumo(EEstiloLinha::Normal, QString(), bdi);
    const bool unico = !totais.TemFornecimento &&
                       totais.Bdis.Principal[0] == totais.Bdis.Principal[1] &&
                       totais.Bdis.Principal[1] == totais.Bdis.Principal[2];
    linhaValorBdi.Celulas[3] = C::DeFormulaTexto(
        QStringLiteral("=IF(AND(NOT(%1),%2=%3,%3=%4),\"BDI (\"&%5&\")\",\"BDI (o de cada "
                       "regime, ao lado)\")")
            .arg(haFornecimento, CelulaBdiRegime(0, false), CelulaBdiRegime(1, false),
                 CelulaBdiRegime(2, false), textoPercentual(0, false)),
        unico ? QStringLiteral("BDI (%1)").arg(TextoPercentual(totais.Bdis.Principal[0]))
              : QStringLiteral("BDI (o de cada regime, ao lado)"));
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g)
        linhaValorBdi.Celulas[size_t(ColunaPreco(g))] = rotulosBdi[size_t(g)];
    linhas.push_back(std::move(linhaValorBdi));
    linhas.push_back(LinhaResumo(EEstiloLinha::Total, QStringLiteral("Total com BDI"), total));
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal,
                                 QStringLiteral("Diferença para o mais barato"), diferenca));
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal,
                                 QStringLiteral("Diferença para o mais barato (%)"), percentual));
    linhas.push_back(
        LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Regime mais barato"), marca));
    // Sem dois regimes completos, o porquê (o mesmo texto do rodapé da janela).
    const QString incompleta = TextoComparacaoIncompleta(comparacao);
    if (!incompleta.isEmpty())
        linhas.push_back(LinhaResumo(EEstiloLinha::Normal, incompleta, {}));
    // Só a descrição quebra; as outras colunas têm a largura do que mostram.
    DiagramarParaImpressao(tabela, {0, 0, 0, LARGURA_DESCRICAO_PLANILHA}, LINHA_CABECALHO_PLANILHA,
                           QStringLiteral("Orçamento: ") + titulo);
    return tabela;
}

} // namespace velquin
