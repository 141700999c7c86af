#include "orcamento/orcamento.h"

namespace velquin {

int IndiceRegime(const QString& codigo) {
    const auto& regimes = Regimes();
    for (int i = 0; i < int(regimes.size()); ++i)
        if (regimes.at(i).Codigo == codigo)
            return i;
    return -1;
}

TLinhaOrcamento NovaEtapa(const QString& titulo) {
    TLinhaOrcamento etapa;
    etapa.Tipo = ETipoLinha::Etapa;
    etapa.Descricao = titulo;
    etapa.Quantidade = 0;
    return etapa;
}

size_t FimDoBloco(const std::vector<TLinhaOrcamento>& linhas, size_t inicio) {
    if (inicio >= linhas.size())
        return linhas.size();
    size_t fim = inicio + 1;
    if (linhas[inicio].EhEtapa())
        while (fim < linhas.size() && !linhas[fim].EhEtapa())
            ++fim;
    return fim;
}

} // namespace velquin
