#include "indice_palavras.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace velquin::referencia {

TConjuntoTextos::TConjuntoTextos(size_t textos, bool todos)
    : FBits((textos + 63) / 64, todos ? ~uint64_t{0} : 0) {
    // Os bits além do último texto ficam zerados, para "vazio" ser só zeros.
    if (todos && textos % 64)
        FBits.back() = (uint64_t{1} << (textos % 64)) - 1;
}

bool TConjuntoTextos::Intersectar(const TConjuntoTextos& outro) {
    uint64_t algum = 0;
    for (size_t i = 0; i < FBits.size(); ++i)
        algum |= (FBits[i] &= outro.FBits[i]);
    return algum != 0;
}

TIndicePalavras::TIndicePalavras(std::vector<std::string> buscas) : FBuscas(std::move(buscas)) {
    std::map<std::string_view, std::vector<uint32_t>> palavras;
    for (uint32_t t = 0; t < FBuscas.size(); ++t) {
        const std::string_view busca = FBuscas[t];
        for (size_t inicio = 0; inicio < busca.size();) {
            const size_t fim = std::min(busca.find(' ', inicio), busca.size());
            auto& textos = palavras[busca.substr(inicio, fim - inicio)];
            if (textos.empty() || textos.back() != t)
                textos.push_back(t);
            inicio = fim + 1;
        }
    }
    for (const auto& [palavra, textos] : palavras) {
        FInicios.push_back(static_cast<uint32_t>(FVocabulario.size()));
        FVocabulario.append(palavra).push_back(' ');
        FFaixas.push_back(static_cast<uint32_t>(FPostagens.size()));
        FPostagens.insert(FPostagens.end(), textos.begin(), textos.end());
    }
    FInicios.push_back(static_cast<uint32_t>(FVocabulario.size()));
    FFaixas.push_back(static_cast<uint32_t>(FPostagens.size()));
}

TConjuntoTextos TIndicePalavras::TextosCom(std::string_view parte) const {
    // O vazio está em todo texto; uma parte com espaço atravessa palavras e só se acha na
    // descrição inteira (PalavrasBusca nunca dá nenhuma das duas).
    if (parte.empty())
        return TConjuntoTextos(Textos(), true);
    TConjuntoTextos textos(Textos(), false);
    if (parte.find(' ') != std::string_view::npos) {
        for (uint32_t t = 0; t < FBuscas.size(); ++t)
            if (FBuscas[t].find(parte) != std::string::npos)
                textos.Por(t);
        return textos;
    }
    // memmem, e não string_view::find: este compara o resto a cada posição em que a primeira
    // letra casa, e a busca fria passava um sétimo do tempo nesses memcmp.
    const char* const inicio = FVocabulario.data();
    const char* const fim = inicio + FVocabulario.size();
    for (const char* achado = inicio; achado < fim;) {
        achado = static_cast<const char*>(
            memmem(achado, static_cast<size_t>(fim - achado), parte.data(), parte.size()));
        if (!achado)
            break;
        const auto palavra =
            static_cast<size_t>(std::upper_bound(FInicios.begin(), FInicios.end(),
                                                 static_cast<uint32_t>(achado - inicio)) -
                                FInicios.begin() - 1);
        for (uint32_t i = FFaixas[palavra]; i < FFaixas[palavra + 1]; ++i)
            textos.Por(FPostagens[i]);
        achado = inicio + FInicios[palavra + 1]; // a mesma palavra não conta duas vezes
    }
    return textos;
}

TConjuntoTextos TIndicePalavras::TextosComTodas(const std::vector<std::string>& partes) const {
    TConjuntoTextos textos(Textos(), true);
    for (const auto& parte : partes)
        if (!textos.Intersectar(TextosCom(parte)))
            break;
    return textos;
}

} // namespace velquin::referencia
