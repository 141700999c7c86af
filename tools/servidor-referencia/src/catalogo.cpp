/*
 * Answers catalogue queries from an index in memory, built once from a read-only SQLite database,
 * and uses SQL for existence checks, structures and price history. The constructor reads the
 * months and loads the index, which does not change afterwards, so lookups read it without a lock.
 * A search goes through Recortar, which finds the list for type, month and state, takes the
 * ordered matches from the cache or computes them, and cuts out one page. Threads still share two
 * things that change: the pool of free connections, guarded by FTrava, and the match cache, which
 * has its own lock.
 */
#include "catalogo.h"

#include "banco_sqlite.h"
#include "cache_lru.h"
#include "colunas_sqlite.h"
#include "escrita_json.h"
#include "indice_palavras.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace velquin::referencia {

namespace {

// LerOferta reads these columns by position, so both must change together. The query has to alias
// ofertas as o and itens as i.
const char* COLUNAS_OFERTA =
    "o.codigo, o.mes, i.descricao, i.unidade, i.classe, i.tipo1, o.preco_d, o.preco_n, "
    "o.origem_d, o.origem_n";

TOfertaLida LerOferta(SQLite::Statement& st) {
    TOfertaLida o;
    o.Codigo = st.getColumn(0).getInt();
    o.Mes = ColunaTexto(st.getColumn(1));
    o.Descricao = ColunaTexto(st.getColumn(2));
    o.Unidade = ColunaTexto(st.getColumn(3));
    o.Classe = ColunaTexto(st.getColumn(4));
    o.Tipo1 = ColunaTexto(st.getColumn(5));
    o.PrecoD = ColunaReal(st.getColumn(6));
    o.PrecoN = ColunaReal(st.getColumn(7));
    o.OrigemD = ColunaTexto(st.getColumn(8));
    o.OrigemN = ColunaTexto(st.getColumn(9));
    return o;
}

// Listas ordenadas de filtros recentes: com 20 itens por página, 128 consultas diferentes.
inline constexpr size_t CAPACIDADE_ACHADOS = 128;

// Marks a missing price inside the index. NaN differs even from itself, so test it with std::isnan
// and not with ==; a price of 0 stays a real price.
constexpr double SEM_PRECO = std::numeric_limits<double>::quiet_NaN();

double PrecoGuardado(const SQLite::Column& c) {
    return c.isNull() ? SEM_PRECO : c.getDouble();
}

std::optional<double> PrecoLido(double preco) {
    if (std::isnan(preco))
        return std::nullopt;
    return preco;
}

// O filtro sem a página. Cada palavra leva o tamanho na frente: ["A B"] e ["A", "B"] diferem.
std::string ChaveAchados(const TFiltroBusca& f) {
    // ["A B"] adds 3:A B, while ["A", "B"] adds 1:A1:B. Codigo is absent because AchadosGuardados
    // keeps searches by code out of the cache; a new filter field that changes the matches must be
    // added here.
    std::string chave = f.Tipo + "|" + f.Mes + "|" + f.Uf + "|" + f.Regime + "|";
    for (const auto& p : f.Palavras)
        chave += std::to_string(p.size()) + ":" + p;
    return chave;
}

// Primeira entrada com código >= `codigo` numa lista em ordem de código.
template <class TLista> auto PosicaoDoCodigo(const TLista& lista, int codigo) {
    // Relies on the ORDER BY in CarregarIndice. For an absent code it gives the next higher entry
    // or end(), so callers must still compare: with codes 10 and 20, asking for 15 lands on 20.
    return std::lower_bound(lista.begin(), lista.end(), codigo,
                            [](const auto& e, int c) { return e.Codigo < c; });
}

// Ordem de tipo e código.
template <class T> bool AntesPeloCodigo(const T& a, const T& b) {
    return std::tie(a.Tipo, a.Codigo) < std::tie(b.Tipo, b.Codigo);
}

std::string Frase(const std::vector<std::string>& palavras) {
    std::string frase;
    for (const auto& p : palavras)
        frase += (frase.empty() ? "" : " ") + p;
    return frase;
}

// Frase no início da descrição, frase no início de uma palavra, primeira palavra no início, o
// resto.
uint8_t Posto(const std::string& busca, const std::string& frase, const std::string& espacoFrase,
              const std::string& primeira) {
    // For TUBO PVC: TUBO PVC 50 gives 0, CURVA TUBO PVC gives 1, TUBO DE PVC gives 2 and LUVA PVC
    // TUBO gives 3. A text shorter than the phrase just compares unequal. The result must stay
    // within 0 to 3, since the sort key gives it two bits.
    if (busca.compare(0, frase.size(), frase) == 0)
        return 0;
    // memmem, e não find: este compara o resto a cada posição em que a primeira letra casa.
    if (memmem(busca.data(), busca.size(), espacoFrase.data(), espacoFrase.size()))
        return 1;
    if (busca.compare(0, primeira.size(), primeira) == 0)
        return 2;
    return 3;
}

} // namespace

// Months and index are filled without a lock, so the object may be shared between threads only
// after the constructor returns. An exception while loading leaves no half-loaded catalogue
// behind.
TCatalogo::TCatalogo(std::string banco)
    : FBanco(std::move(banco)),
      FAchados(std::make_unique<TCacheLru<std::string, TAchados>>(CAPACIDADE_ACHADOS)) {
    auto db = Pegar();
    SQLite::Statement st(*db, "SELECT mes FROM meses ORDER BY mes DESC");
    while (st.executeStep())
        FMeses.push_back(st.getColumn(0).getString());
    Devolver(std::move(db));
    CarregarIndice();
}

// Defined here because the header only forward-declares types held by its unique_ptr members, and
// destroying them needs the full definitions.
TCatalogo::~TCatalogo() = default;

// The caller becomes owner of the connection: the one returned last if any is free, otherwise a
// new one. The pool has no limit and grows to the largest number lent at the same time.
std::unique_ptr<SQLite::Database> TCatalogo::Pegar() const {
    {
        // The inner block drops the lock before a database is opened, so a slow open does not hold
        // up other threads.
        std::lock_guard<std::mutex> trava(FTrava);
        if (!FLivres.empty()) {
            auto db = std::move(FLivres.back());
            FLivres.pop_back();
            return db;
        }
    }
    auto db =
        std::make_unique<SQLite::Database>(FBanco, SQLite::OPEN_READONLY, ESPERA_BANCO_OCUPADO_MS);
    db->exec("PRAGMA cache_size=-16000; PRAGMA temp_store=MEMORY;");
    return db;
}

void TCatalogo::Devolver(std::unique_ptr<SQLite::Database> db) const {
    std::lock_guard<std::mutex> trava(FTrava);
    FLivres.push_back(std::move(db));
}

// Devolve a conexão ao fim do escopo, também quando a consulta lança.
struct TCatalogo::TEmprestimo {
    const TCatalogo& Dono;
    std::unique_ptr<SQLite::Database> Db;
    // Declare the loan before its statements: locals are destroyed in reverse order, so the
    // statements are finalized before another thread can receive the connection.
    explicit TEmprestimo(const TCatalogo& dono) : Dono(dono), Db(dono.Pegar()) {}
    ~TEmprestimo() { Dono.Devolver(std::move(Db)); }
};

bool TCatalogo::MesExiste(const std::string& mes) const {
    return std::find(FMeses.begin(), FMeses.end(), mes) != FMeses.end();
}

// Uma variante de texto de um código, lida na carga.
struct TCatalogo::TVariante {
    char Tipo = 0;
    int32_t Codigo = 0;
    bool Padrao = false;
};

// Loads the texts first, then the prices that refer to them. Row n of itens takes position n in
// FTextos, buscas, variantes, FTamanhos and FTextosJson alike, so one number reaches all of them;
// skipping a row in one would shift the rest.
void TCatalogo::CarregarIndice() {
    // Conexão só da carga: o cache de páginas dela não fica no conjunto depois.
    SQLite::Database db(FBanco, SQLite::OPEN_READONLY, ESPERA_BANCO_OCUPADO_MS);
    std::unordered_map<int, uint32_t> posicao;
    std::vector<std::string> buscas;
    std::vector<TVariante> variantes;
    SQLite::Statement textos(
        db, "SELECT id, descricao, unidade, classe, tipo1, busca, tipo, codigo, padrao FROM itens");
    while (textos.executeStep()) {
        posicao[textos.getColumn(0).getInt()] = static_cast<uint32_t>(FTextos.size());
        FTextos.push_back({ColunaTexto(textos.getColumn(1)), ColunaTexto(textos.getColumn(2)),
                           ColunaTexto(textos.getColumn(3)), ColunaTexto(textos.getColumn(4))});
        buscas.push_back(ColunaTexto(textos.getColumn(5)));
        variantes.push_back({ColunaTexto(textos.getColumn(6)).c_str()[0],
                             textos.getColumn(7).getInt(), textos.getColumn(8).getInt() != 0});
    }
    FPalavras = std::make_unique<TIndicePalavras>(std::move(buscas));
    FTamanhos.reserve(FTextos.size());
    for (const TTextoIndice& t : FTextos)
        FTamanhos.push_back(static_cast<uint32_t>(t.Descricao.size()));
    FTextosJson.reserve(FTextos.size());
    for (const TTextoIndice& t : FTextos)
        FTextosJson.push_back({TextoJson(t.Descricao), TextoJson(t.Unidade),
                               t.Tipo1.empty() ? std::string("null") : TextoJson(t.Tipo1)});
    FOrigens = {std::string()};
    // Ordering by type, month and state keeps the rows of a list together, so the map is searched
    // once per list; ordering by code is what the binary searches need.
    SQLite::Statement st(db, "SELECT tipo, mes, uf, codigo, item_id, preco_d, preco_n, origem_d,"
                             " origem_n FROM ofertas ORDER BY tipo, mes, uf, codigo");
    std::string chaveAtual;
    TLista* lista = nullptr;
    while (st.executeStep()) {
        const std::string chave = st.getColumn(0).getString() + "|" + st.getColumn(1).getString() +
                                  "|" + st.getColumn(2).getString();
        if (!lista || chave != chaveAtual) {
            chaveAtual = chave;
            // The pointer survives later insertions because std::map does not move its nodes.
            lista = &FIndice[chave];
        }
        TEntradaIndice e;
        e.Codigo = st.getColumn(3).getInt();
        // at() throws if an offer names an item that itens does not have, which stops the load
        // instead of attaching a wrong text.
        e.Texto = posicao.at(st.getColumn(4).getInt());
        e.PrecoD = PrecoGuardado(st.getColumn(5));
        e.PrecoN = PrecoGuardado(st.getColumn(6));
        e.OrigemD = PosicaoOrigem(ColunaTexto(st.getColumn(7)));
        e.OrigemN = PosicaoOrigem(ColunaTexto(st.getColumn(8)));
        lista->push_back(e);
    }
    for (auto& [chave, entradas] : FIndice)
        entradas.shrink_to_fit();
    EscolherTextosDosCodigos(variantes);
}

// O texto de um código é o da variante do mês mais novo em que ele tem oferta (em qualquer
// estado), a padrão primeiro; sem oferta, a variante padrão. Empate fica com a variante lida
// primeiro.
void TCatalogo::EscolherTextosDosCodigos(const std::vector<TVariante>& variantes) {
    struct TEscolha {
        std::string_view Mes; // "" sem oferta
        bool Padrao = false;
        uint32_t Texto = 0;
    };
    // The year comes first, so comparing months as text compares dates, and the empty month loses
    // to a real one. A non-default variant from 2024-10 therefore beats a default one from
    // 2024-09.
    auto melhor = [](const TEscolha& a, const TEscolha& b) {
        if (a.Mes != b.Mes)
            return a.Mes > b.Mes;
        if (a.Padrao != b.Padrao)
            return a.Padrao;
        return a.Texto < b.Texto;
    };
    std::unordered_map<int64_t, TEscolha> escolhas;
    auto considerar = [&](char tipo, int32_t codigo, TEscolha candidata) {
        // Type in the upper half, code in the lower. The cast to uint32_t stops a negative code
        // from spreading its sign over the type bits; the last loop splits the halves again.
        const int64_t chave = (int64_t{tipo} << 32) | static_cast<uint32_t>(codigo);
        const auto [it, nova] = escolhas.emplace(chave, candidata);
        if (!nova && melhor(candidata, it->second))
            it->second = candidata;
    };
    for (uint32_t t = 0; t < variantes.size(); ++t)
        considerar(variantes[t].Tipo, variantes[t].Codigo, {{}, variantes[t].Padrao, t});
    // The month views point into the keys of FIndice, which outlive escolhas. The fixed cut needs
    // a one-letter type and a seven-character month: I|2024-10|PE gives 2024-10.
    for (const auto& [chave, lista] : FIndice) {
        // "tipo|mês|estado"
        const std::string_view mes = std::string_view(chave).substr(2, 7);
        for (const TEntradaIndice& e : lista)
            considerar(chave[0], e.Codigo, {mes, variantes[e.Texto].Padrao, e.Texto});
    }
    FTextosDosCodigos.reserve(escolhas.size());
    for (const auto& [chave, escolha] : escolhas)
        FTextosDosCodigos.push_back({static_cast<char>(chave >> 32),
                                     static_cast<int32_t>(chave & 0xFFFFFFFF), escolha.Texto});
    std::sort(FTextosDosCodigos.begin(), FTextosDosCodigos.end(), AntesPeloCodigo<TTextoDoCodigo>);
}

// Adds the origin on first sight. Positions 0 to 255 fit in a uint8_t, the empty origin included,
// so a 257th distinct value throws. Call it only during the load: growing FOrigens later would
// invalidate the pointers BuscarNoIndice hands out.
uint8_t TCatalogo::PosicaoOrigem(const std::string& origem) {
    const auto it = std::find(FOrigens.begin(), FOrigens.end(), origem);
    if (it != FOrigens.end())
        return static_cast<uint8_t>(it - FOrigens.begin());
    if (FOrigens.size() > std::numeric_limits<uint8_t>::max())
        throw std::runtime_error("origens de preço distintas demais no catálogo");
    FOrigens.push_back(origem);
    return static_cast<uint8_t>(FOrigens.size() - 1);
}

TOfertaLida TCatalogo::Ler(const std::string& mes, const TEntradaIndice& e) const {
    const TTextoIndice& t = FTextos[e.Texto];
    TOfertaLida o;
    o.Codigo = e.Codigo;
    o.Mes = mes;
    o.Descricao = t.Descricao;
    o.Unidade = t.Unidade;
    o.Classe = t.Classe;
    o.Tipo1 = t.Tipo1;
    o.PrecoD = PrecoLido(e.PrecoD);
    o.PrecoN = PrecoLido(e.PrecoN);
    o.OrigemD = FOrigens[e.OrigemD];
    o.OrigemN = FOrigens[e.OrigemN];
    return o;
}

const TCatalogo::TLista* TCatalogo::Lista(const std::string& tipo, const std::string& mes,
                                          const std::string& uf) const {
    const auto it = FIndice.find(tipo + "|" + mes + "|" + uf);
    return it == FIndice.end() ? nullptr : &it->second;
}

TCatalogo::TAchados TCatalogo::AchadosGuardados(const TLista& lista, const TFiltroBusca& f) const {
    // Por código é uma busca binária: não vale um lugar no cache.
    if (f.Codigo)
        return std::make_shared<const std::vector<uint32_t>>(Achados(lista, f));
    const std::string chave = ChaveAchados(f);
    if (auto guardados = FAchados->Pegar(chave))
        return *guardados;
    // Two threads may miss the same key and both compute it; the results are equal and the later
    // one replaces the other. Sharing by pointer lets a page keep reading a vector the cache has
    // already dropped.
    auto achados = std::make_shared<const std::vector<uint32_t>>(Achados(lista, f));
    FAchados->Guardar(chave, achados);
    return achados;
}

std::vector<uint32_t> TCatalogo::Achados(const TLista& lista, const TFiltroBusca& f) const {
    size_t inicio = 0, fim = lista.size();
    // A code that is found narrows the loop to one entry, a missing one to none. Regime and words
    // still apply to that entry.
    if (f.Codigo) {
        const auto it = PosicaoDoCodigo(lista, *f.Codigo);
        inicio = static_cast<size_t>(it - lista.begin());
        fim = it != lista.end() && it->Codigo == *f.Codigo ? inicio + 1 : inicio;
    }
    std::optional<TConjuntoTextos> textos;
    if (!f.Palavras.empty())
        textos = FPalavras->TextosComTodas(f.Palavras);
    const bool exigeD = f.Regime == "D", exigeN = f.Regime == "N";
    std::vector<uint32_t> achados;
    for (size_t i = inicio; i < fim; ++i) {
        const TEntradaIndice& e = lista[i];
        if ((exigeD && std::isnan(e.PrecoD)) || (exigeN && std::isnan(e.PrecoN)))
            continue;
        if (textos && !textos->Tem(e.Texto))
            continue;
        achados.push_back(static_cast<uint32_t>(i));
    }
    if (!f.Palavras.empty())
        OrdenarPorRelevancia(lista, f.Palavras, achados);
    return achados;
}

void TCatalogo::OrdenarPorRelevancia(const TLista& lista, const std::vector<std::string>& palavras,
                                     std::vector<uint32_t>& achados) const {
    // Itens em desativação por último; depois o posto da frase, descrições curtas e o código
    // (único na lista, então a ordem é total). A chave vai num inteiro só, nessa ordem de bits:
    // desativado (1), posto (2), tamanho (29; uma descrição tem no máximo centenas de bytes) e o
    // código com o sinal deslocado (32), e a ordenação compara um número por item.
    struct TOrdem {
        uint64_t Chave;
        uint32_t Posicao;
    };
    const std::string frase = Frase(palavras), espacoFrase = " " + frase;
    std::vector<TOrdem> ordem;
    ordem.reserve(achados.size());
    for (const uint32_t i : achados) {
        const TEntradaIndice& e = lista[i];
        const std::string& busca = FPalavras->Busca(e.Texto);
        const uint64_t desativado = !busca.empty() && busca[0] == '!';
        const uint64_t posto = Posto(busca, frase, espacoFrase, palavras[0]);
        const uint64_t tamanho = std::min<uint64_t>(FTamanhos[e.Texto], (uint64_t{1} << 29) - 1);
        // Flipping the top bit makes unsigned order follow signed order: -1 becomes 0x7FFFFFFF and
        // 0 becomes 0x80000000, so -1 sorts first.
        const uint64_t codigo = static_cast<uint32_t>(e.Codigo) ^ 0x80000000u;
        // Higher fields decide first: rank 0 with length 500 sorts before rank 1 with length 10.
        ordem.push_back({desativado << 63 | posto << 61 | tamanho << 32 | codigo, i});
    }
    std::sort(ordem.begin(), ordem.end(),
              [](const TOrdem& a, const TOrdem& b) { return a.Chave < b.Chave; });
    for (size_t k = 0; k < ordem.size(); ++k)
        achados[k] = ordem[k].Posicao;
}

TCatalogo::TRecorte TCatalogo::Recortar(const TFiltroBusca& f) const {
    TRecorte r;
    r.Lista = Lista(f.Tipo, f.Mes, f.Uf);
    // The defaults left here are page 1, zero totals and an empty range, so the loops of the
    // callers do not run and the null list is not followed.
    if (!r.Lista || f.Regime == "S") {
        r.Lista = nullptr;
        return r;
    }
    r.Achados = AchadosGuardados(*r.Lista, f);
    r.TotalResultados = static_cast<int>(r.Achados->size());
    // Rounds up; Limite must be at least 1. With 41 matches and a limit of 20, (41 + 19) / 20
    // gives 3 pages; a request for page 9 becomes page 3, with Inicio 40 and Fim 41. Without
    // matches there are 0 pages, but Pagina is still 1.
    r.TotalPaginas = (r.TotalResultados + f.Limite - 1) / f.Limite;
    // Página além do fim vira a última: o cliente mostra o que o serviço diz ter devolvido.
    r.Pagina = std::max(1, std::min(f.Pagina, r.TotalPaginas));
    r.Inicio = std::min(r.Achados->size(),
                        static_cast<size_t>(r.Pagina - 1) * static_cast<size_t>(f.Limite));
    r.Fim = std::min(r.Achados->size(), r.Inicio + static_cast<size_t>(f.Limite));
    return r;
}

TPaginaIndice TCatalogo::BuscarNoIndice(const TFiltroBusca& f) const {
    const TRecorte r = Recortar(f);
    TPaginaIndice pagina{r.Pagina, r.TotalPaginas, r.TotalResultados, {}};
    pagina.Itens.reserve(r.Fim - r.Inicio);
    for (size_t i = r.Inicio; i < r.Fim; ++i) {
        // Achados holds positions in the list, not codes: i is the rank, the inner lookup gives
        // the position and the outer one the entry.
        const TEntradaIndice& e = (*r.Lista)[(*r.Achados)[i]];
        pagina.Itens.push_back({e.Codigo, &FTextosJson[e.Texto], PrecoLido(e.PrecoD),
                                PrecoLido(e.PrecoN), &FOrigens[e.OrigemD], &FOrigens[e.OrigemN]});
    }
    return pagina;
}

TPaginaBusca TCatalogo::Buscar(const TFiltroBusca& f) const {
    const TRecorte r = Recortar(f);
    TPaginaBusca pagina{r.Pagina, r.TotalPaginas, r.TotalResultados, {}};
    for (size_t i = r.Inicio; i < r.Fim; ++i)
        pagina.Itens.push_back(Ler(f.Mes, (*r.Lista)[(*r.Achados)[i]]));
    return pagina;
}

std::optional<TOfertaLida> TCatalogo::Oferta(const std::string& tipo, const std::string& mes,
                                             const std::string& uf, int codigo) const {
    const TLista* lista = Lista(tipo, mes, uf);
    if (!lista)
        return std::nullopt;
    const auto it = PosicaoDoCodigo(*lista, codigo);
    if (it == lista->end() || it->Codigo != codigo)
        return std::nullopt;
    return Ler(mes, *it);
}

std::optional<TTextoItem> TCatalogo::TextoItem(const std::string& tipo, int codigo) const {
    // Only tipo[0] is searched below, so without this test a longer string such as IX would match
    // type I.
    if (tipo.size() != 1)
        return std::nullopt;
    const TTextoDoCodigo procurado{tipo[0], codigo, 0};
    const auto it = std::lower_bound(FTextosDosCodigos.begin(), FTextosDosCodigos.end(), procurado,
                                     AntesPeloCodigo<TTextoDoCodigo>);
    if (it == FTextosDosCodigos.end() || it->Tipo != tipo[0] || it->Codigo != codigo)
        return std::nullopt;
    const TTextoIndice& t = FTextos[it->Texto];
    return TTextoItem{t.Descricao, t.Unidade, t.Classe, t.Tipo1};
}

// Looks in itens first, then in the structure: a composition counts there if it has components of
// its own, other types if they appear as a component of type I.
bool TCatalogo::ItemExiste(const std::string& tipo, int codigo) const {
    TEmprestimo c(*this);
    SQLite::Statement st(*c.Db, "SELECT 1 FROM itens WHERE tipo = ? AND codigo = ? LIMIT 1");
    st.bind(1, tipo);
    st.bind(2, codigo);
    if (st.executeStep())
        return true;
    SQLite::Statement e(
        *c.Db, tipo == "C"
                   ? "SELECT 1 FROM estrutura WHERE composicao = ? LIMIT 1"
                   : "SELECT 1 FROM estrutura WHERE item_tipo = 'I' AND item_codigo = ? LIMIT 1");
    e.bind(1, codigo);
    return e.executeStep();
}

std::vector<TItemEstrutura> TCatalogo::Estrutura(int composicao) const {
    TEmprestimo c(*this);
    SQLite::Statement st(*c.Db, "SELECT item_tipo, item_codigo, coeficiente FROM estrutura"
                                " WHERE composicao = ? ORDER BY ordem");
    st.bind(1, composicao);
    std::vector<TItemEstrutura> itens;
    while (st.executeStep())
        itens.push_back(
            {st.getColumn(0).getString(), st.getColumn(1).getInt(), st.getColumn(2).getDouble()});
    return itens;
}

// Goes to the database because the index lists are split by month. The inner join leaves out an
// offer whose item row is missing.
std::vector<TOfertaLida> TCatalogo::Historico(const std::string& tipo, int codigo,
                                              const std::string& uf) const {
    TEmprestimo c(*this);
    SQLite::Statement st(*c.Db,
                         std::string("SELECT ") + COLUNAS_OFERTA +
                             " FROM ofertas o JOIN itens i ON i.id = o.item_id"
                             " WHERE o.tipo = ? AND o.codigo = ? AND o.uf = ? ORDER BY o.mes");
    st.bind(1, tipo);
    st.bind(2, codigo);
    st.bind(3, uf);
    std::vector<TOfertaLida> pontos;
    while (st.executeStep())
        pontos.push_back(LerOferta(st));
    return pontos;
}

} // namespace velquin::referencia
