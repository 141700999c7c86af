#include "orcamento/insercao_orcamento.h"

namespace velquin {

namespace {

// A etapa a que pertence a linha (ou que ela é); vazio no primeiro nível.
std::optional<size_t> EtapaDaLinha(const std::vector<TLinhaOrcamento>& linhas, size_t linha) {
    for (size_t i = linha + 1; i-- > 0;)
        if (linhas[i].EhEtapa())
            return i;
    return std::nullopt;
}

} // namespace

TLugarInsercao PlanejarInsercao(const std::vector<TLinhaOrcamento>& linhas,
                                std::optional<size_t> atual) {
    TLugarInsercao lugar;
    const std::optional<size_t> etapa =
        atual && *atual < linhas.size() ? EtapaDaLinha(linhas, *atual) : std::nullopt;
    if (etapa) {
        lugar.Posicao = FimDoBloco(linhas, *etapa);
        lugar.Etapa = etapa;
        return lugar;
    }
    lugar.Posicao = linhas.size();
    lugar.FimDoOrcamento = true;
    // O fim do orçamento pode estar dentro da última etapa: os itens passam a ser dela.
    if (!linhas.empty())
        lugar.Etapa = EtapaDaLinha(linhas, linhas.size() - 1);
    return lugar;
}

QString TextoLugarInsercao(const std::vector<TLinhaOrcamento>& linhas,
                           const TTotaisOrcamento& totais, const TLugarInsercao& lugar) {
    QString etapa;
    if (lugar.Etapa && *lugar.Etapa < linhas.size())
        etapa = QStringLiteral("etapa %1 (%2)")
                    .arg(NumeroLinha(totais, *lugar.Etapa), linhas[*lugar.Etapa].Descricao);
    if (!lugar.FimDoOrcamento)
        return QStringLiteral("no fim da ") + etapa;
    return etapa.isEmpty() ? QStringLiteral("no fim do orçamento")
                           : QStringLiteral("no fim do orçamento, na ") + etapa;
}

} // namespace velquin
