/*
 * Answers catalogue searches by a plain scan over rows loaded into memory. The constructor reads
 * the database once: item texts go to FTextos, and offers go to FListas, grouped under a
 * "tipo|mes|uf" key and referring to their text by position. Buscar picks one group, filters and
 * ranks it, sorts, cuts the requested page and has Ler join offer and text. The searching methods
 * only read these lists, which is why Buscar can hold pointers into them.
 */
#include "apoio_varredura.h"

#include "colunas_sqlite.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>

namespace velquin::referencia::teste {

TVarreduraBusca::TVarreduraBusca(const std::string& banco) {
    SQLite::Database db(banco, SQLite::OPEN_READONLY);
    std::map<int, int> posicao;
    SQLite::Statement textos(db, "SELECT id, descricao, unidade, classe, tipo1, busca FROM itens");
    while (textos.executeStep()) {
        TTexto t{ColunaTexto(textos.getColumn(1)), ColunaTexto(textos.getColumn(2)),
                 ColunaTexto(textos.getColumn(3)), ColunaTexto(textos.getColumn(4)),
                 ColunaTexto(textos.getColumn(5))};
        // The mark is a leading '!' in the search text; Buscar uses it to put such items last.
        t.Desativado = !t.Busca.empty() && t.Busca[0] == '!';
        posicao[textos.getColumn(0).getInt()] = static_cast<int>(FTextos.size());
        FTextos.push_back(std::move(t));
    }
    // The order matters: a search without words is not sorted later, so its results keep the
    // ascending codes set here.
    SQLite::Statement st(db, "SELECT tipo, mes, uf, codigo, item_id, preco_d, preco_n, origem_d,"
                             " origem_n FROM ofertas ORDER BY tipo, mes, uf, codigo");
    while (st.executeStep()) {
        TEntrada e;
        e.Codigo = st.getColumn(3).getInt();
        // Turns the item's id into its position in FTextos; at throws if the offer names an item
        // that was not loaded.
        e.Texto = posicao.at(st.getColumn(4).getInt());
        e.PrecoD = ColunaReal(st.getColumn(5));
        e.PrecoN = ColunaReal(st.getColumn(6));
        e.OrigemD = ColunaTexto(st.getColumn(7));
        e.OrigemN = ColunaTexto(st.getColumn(8));
        FListas[st.getColumn(0).getString() + "|" + st.getColumn(1).getString() + "|" +
                st.getColumn(2).getString()]
            .push_back(std::move(e));
    }
}

std::vector<std::string> TVarreduraBusca::Contextos() const {
    std::vector<std::string> chaves;
    for (const auto& [chave, lista] : FListas)
        chaves.push_back(chave);
    return chaves;
}

std::vector<std::string> TVarreduraBusca::Buscas(const std::string& contexto) const {
    std::vector<std::string> buscas;
    for (const auto& e : FListas.at(contexto))
        buscas.push_back(FTextos[static_cast<size_t>(e.Texto)].Busca);
    return buscas;
}

TOfertaLida TVarreduraBusca::Ler(const std::string& mes, const TEntrada& e) const {
    const TTexto& t = FTextos[static_cast<size_t>(e.Texto)];
    TOfertaLida o;
    o.Codigo = e.Codigo;
    o.Mes = mes;
    o.Descricao = t.Descricao;
    o.Unidade = t.Unidade;
    o.Classe = t.Classe;
    o.Tipo1 = t.Tipo1;
    o.PrecoD = e.PrecoD;
    o.PrecoN = e.PrecoN;
    o.OrigemD = e.OrigemD;
    o.OrigemN = e.OrigemN;
    return o;
}

TPaginaBusca TVarreduraBusca::Buscar(const TFiltroBusca& f) const {
    TPaginaBusca pagina;
    const auto it = FListas.find(f.Tipo + "|" + f.Mes + "|" + f.Uf);
    // An unknown context and regime S both give the page as default-constructed.
    if (it == FListas.end() || f.Regime == "S")
        return pagina;
    std::string frase;
    for (const auto& p : f.Palavras)
        frase += (frase.empty() ? "" : " ") + p;
    struct TAchado {
        const TEntrada* E;
        int Posto;
    };
    std::vector<TAchado> achados;
    for (const auto& e : it->second) {
        if (f.Codigo && e.Codigo != *f.Codigo)
            continue;
        if ((f.Regime == "D" && !e.PrecoD) || (f.Regime == "N" && !e.PrecoN))
            continue;
        const std::string& busca = FTextos[static_cast<size_t>(e.Texto)].Busca;
        bool casa = true;
        // Every word must occur, in whatever order and even inside a longer word.
        for (const auto& p : f.Palavras)
            if (busca.find(p) == std::string::npos) {
                casa = false;
                break;
            }
        if (!casa)
            continue;
        int posto = 0;
        if (!f.Palavras.empty()) {
            // For the words areia and media, "areia media fina" ranks 0, "kg areia media" 1,
            // "areia fina media" 2 and "brita media areia" 3.
            if (busca.compare(0, frase.size(), frase) == 0)
                posto = 0;
            else if (busca.find(" " + frase) != std::string::npos)
                posto = 1;
            else if (busca.compare(0, f.Palavras[0].size(), f.Palavras[0]) == 0)
                posto = 2;
            else
                posto = 3;
        }
        achados.push_back({&e, posto});
    }
    pagina.TotalResultados = static_cast<int>(achados.size());
    // Rounds up and needs a Limite above 0: 41 results at 20 a page give 60 / 20 = 3 pages. A page
    // past the end becomes the last one, and with no results Pagina is 1 while TotalPaginas is 0.
    pagina.TotalPaginas = (pagina.TotalResultados + f.Limite - 1) / f.Limite;
    pagina.Pagina = std::max(1, std::min(f.Pagina, pagina.TotalPaginas));
    if (!f.Palavras.empty()) {
        // Items without the '!' mark come first, then the lower rank, the shorter description in
        // bytes and finally the lower code.
        std::stable_sort(achados.begin(), achados.end(),
                         [this](const TAchado& a, const TAchado& b) {
                             const auto& ta = FTextos[static_cast<size_t>(a.E->Texto)];
                             const auto& tb = FTextos[static_cast<size_t>(b.E->Texto)];
                             if (ta.Desativado != tb.Desativado)
                                 return tb.Desativado;
                             if (a.Posto != b.Posto)
                                 return a.Posto < b.Posto;
                             if (ta.Descricao.size() != tb.Descricao.size())
                                 return ta.Descricao.size() < tb.Descricao.size();
                             return a.E->Codigo < b.E->Codigo;
                         });
    }
    // Pages count from 1: page 3 at 20 a page starts at index 40, and the last one may be short.
    const size_t inicio = static_cast<size_t>(pagina.Pagina - 1) * static_cast<size_t>(f.Limite);
    for (size_t i = inicio; i < achados.size() && i < inicio + static_cast<size_t>(f.Limite); ++i)
        pagina.Itens.push_back(Ler(f.Mes, *achados[i].E));
    return pagina;
}

} // namespace velquin::referencia::teste
