#include "catalogo.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>

namespace velquin::referencia {

namespace {

const char* COLUNAS_OFERTA =
    "o.codigo, o.mes, i.descricao, i.unidade, i.classe, i.tipo1, o.preco_d, o.preco_n, "
    "o.origem_d, o.origem_n";

std::optional<double> Real(const SQLite::Column& c) {
    if (c.isNull())
        return std::nullopt;
    return c.getDouble();
}

std::string Texto(const SQLite::Column& c) {
    return c.isNull() ? std::string() : c.getString();
}

TOfertaLida LerOferta(SQLite::Statement& st) {
    TOfertaLida o;
    o.Codigo = st.getColumn(0).getInt();
    o.Mes = Texto(st.getColumn(1));
    o.Descricao = Texto(st.getColumn(2));
    o.Unidade = Texto(st.getColumn(3));
    o.Classe = Texto(st.getColumn(4));
    o.Tipo1 = Texto(st.getColumn(5));
    o.PrecoD = Real(st.getColumn(6));
    o.PrecoN = Real(st.getColumn(7));
    o.OrigemD = Texto(st.getColumn(8));
    o.OrigemN = Texto(st.getColumn(9));
    return o;
}

// Filtro comum à contagem e à página. Os nomes dos parâmetros saem do índice da palavra, nunca
// do texto do usuário: todo valor entra por bind.
std::string CondicoesBusca(const TFiltroBusca& f) {
    std::string sql = " FROM ofertas o JOIN itens i ON i.id = o.item_id"
                      " WHERE o.tipo = :tipo AND o.mes = :mes AND o.uf = :uf";
    if (f.Codigo)
        sql += " AND o.codigo = :codigo";
    for (size_t n = 0; n < f.Palavras.size(); ++n)
        sql += " AND instr(i.busca, :p" + std::to_string(n) + ") > 0";
    if (f.Regime == "D")
        sql += " AND o.preco_d IS NOT NULL";
    else if (f.Regime == "N")
        sql += " AND o.preco_n IS NOT NULL";
    else if (f.Regime == "S")
        sql += " AND 0";
    return sql;
}

void VincularBusca(SQLite::Statement& st, const TFiltroBusca& f) {
    st.bind(":tipo", f.Tipo);
    st.bind(":mes", f.Mes);
    st.bind(":uf", f.Uf);
    if (f.Codigo)
        st.bind(":codigo", *f.Codigo);
    for (size_t n = 0; n < f.Palavras.size(); ++n)
        st.bind(":p" + std::to_string(n), f.Palavras[n]);
}

} // namespace

TCatalogo::TCatalogo(std::string banco) : FBanco(std::move(banco)) {
    auto db = Pegar();
    SQLite::Statement st(*db, "SELECT mes FROM meses ORDER BY mes DESC");
    while (st.executeStep())
        FMeses.push_back(st.getColumn(0).getString());
    Devolver(std::move(db));
    CarregarIndice();
}

TCatalogo::~TCatalogo() = default;

std::unique_ptr<SQLite::Database> TCatalogo::Pegar() const {
    {
        std::lock_guard<std::mutex> trava(FTrava);
        if (!FLivres.empty()) {
            auto db = std::move(FLivres.back());
            FLivres.pop_back();
            return db;
        }
    }
    auto db = std::make_unique<SQLite::Database>(FBanco, SQLite::OPEN_READONLY);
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
    explicit TEmprestimo(const TCatalogo& dono) : Dono(dono), Db(dono.Pegar()) {}
    ~TEmprestimo() { Dono.Devolver(std::move(Db)); }
};

bool TCatalogo::MesExiste(const std::string& mes) const {
    return std::find(FMeses.begin(), FMeses.end(), mes) != FMeses.end();
}

void TCatalogo::CarregarIndice() {
    TEmprestimo c(*this);
    std::map<int, int> posicao;
    SQLite::Statement textos(*c.Db,
                             "SELECT id, descricao, unidade, classe, tipo1, busca FROM itens");
    while (textos.executeStep()) {
        TTextoIndice t{Texto(textos.getColumn(1)), Texto(textos.getColumn(2)),
                       Texto(textos.getColumn(3)), Texto(textos.getColumn(4)),
                       Texto(textos.getColumn(5))};
        t.Desativado = !t.Busca.empty() && t.Busca[0] == '!';
        posicao[textos.getColumn(0).getInt()] = static_cast<int>(FTextos.size());
        FTextos.push_back(std::move(t));
    }
    SQLite::Statement st(*c.Db, "SELECT tipo, mes, uf, codigo, item_id, preco_d, preco_n, origem_d,"
                                " origem_n FROM ofertas ORDER BY tipo, mes, uf, codigo");
    std::string chaveAtual;
    std::vector<TEntradaIndice>* lista = nullptr;
    while (st.executeStep()) {
        const std::string chave = st.getColumn(0).getString() + "|" + st.getColumn(1).getString() +
                                  "|" + st.getColumn(2).getString();
        if (!lista || chave != chaveAtual) {
            chaveAtual = chave;
            lista = &FIndice[chave];
        }
        TEntradaIndice e;
        e.Codigo = st.getColumn(3).getInt();
        e.Texto = posicao.at(st.getColumn(4).getInt());
        e.PrecoD = Real(st.getColumn(5));
        e.PrecoN = Real(st.getColumn(6));
        e.OrigemD = Texto(st.getColumn(7));
        e.OrigemN = Texto(st.getColumn(8));
        lista->push_back(std::move(e));
    }
}

TOfertaLida TCatalogo::Ler(const std::string& mes, const TEntradaIndice& e) const {
    const TTextoIndice& t = FTextos[static_cast<size_t>(e.Texto)];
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

TPaginaBusca TCatalogo::Buscar(const TFiltroBusca& f) const {
    TPaginaBusca pagina;
    const auto it = FIndice.find(f.Tipo + "|" + f.Mes + "|" + f.Uf);
    if (it == FIndice.end() || f.Regime == "S")
        return pagina;
    std::string frase;
    for (const auto& p : f.Palavras)
        frase += (frase.empty() ? "" : " ") + p;
    struct TAchado {
        const TEntradaIndice* E;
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
        for (const auto& p : f.Palavras)
            if (busca.find(p) == std::string::npos) {
                casa = false;
                break;
            }
        if (!casa)
            continue;
        int posto = 0;
        if (!f.Palavras.empty()) {
            // A mesma ordem da consulta SQL: frase no início, frase no início de palavra,
            // primeira palavra no início, o resto.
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
    pagina.TotalPaginas = (pagina.TotalResultados + f.Limite - 1) / f.Limite;
    pagina.Pagina = std::max(1, std::min(f.Pagina, pagina.TotalPaginas));
    if (!f.Palavras.empty()) {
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
    const size_t inicio = static_cast<size_t>(pagina.Pagina - 1) * static_cast<size_t>(f.Limite);
    for (size_t i = inicio; i < achados.size() && i < inicio + static_cast<size_t>(f.Limite); ++i)
        pagina.Itens.push_back(Ler(f.Mes, *achados[i].E));
    return pagina;
}

TPaginaBusca TCatalogo::BuscarSql(const TFiltroBusca& f) const {
    TEmprestimo c(*this);
    TPaginaBusca pagina;
    const std::string condicoes = CondicoesBusca(f);
    {
        SQLite::Statement st(*c.Db, "SELECT COUNT(*)" + condicoes);
        VincularBusca(st, f);
        st.executeStep();
        pagina.TotalResultados = st.getColumn(0).getInt();
    }
    pagina.TotalPaginas = (pagina.TotalResultados + f.Limite - 1) / f.Limite;
    // Página além do fim vira a última: o cliente mostra o que o serviço diz ter devolvido.
    pagina.Pagina = std::max(1, std::min(f.Pagina, pagina.TotalPaginas));
    if (pagina.TotalResultados == 0)
        return pagina;

    std::string ordem = " ORDER BY o.codigo";
    if (!f.Palavras.empty()) {
        // Itens em desativação por último; depois a frase no início da descrição, a frase no
        // início de uma palavra, a primeira palavra no início; descrições curtas primeiro.
        ordem = " ORDER BY (substr(i.busca, 1, 1) = '!'),"
                " CASE WHEN instr(i.busca, :frase) = 1 THEN 0"
                " WHEN instr(' ' || i.busca, ' ' || :frase) > 0 THEN 1"
                " WHEN instr(i.busca, :p0) = 1 THEN 2 ELSE 3 END,"
                " length(i.descricao), o.codigo";
    }
    SQLite::Statement st(*c.Db, std::string("SELECT ") + COLUNAS_OFERTA + condicoes + ordem +
                                    " LIMIT :limite OFFSET :inicio");
    VincularBusca(st, f);
    if (!f.Palavras.empty()) {
        std::string frase;
        for (const auto& p : f.Palavras)
            frase += (frase.empty() ? "" : " ") + p;
        st.bind(":frase", frase);
    }
    st.bind(":limite", f.Limite);
    st.bind(":inicio", static_cast<int64_t>(pagina.Pagina - 1) * f.Limite);
    while (st.executeStep())
        pagina.Itens.push_back(LerOferta(st));
    return pagina;
}

std::optional<TOfertaLida> TCatalogo::Oferta(const std::string& tipo, const std::string& mes,
                                             const std::string& uf, int codigo) const {
    TEmprestimo c(*this);
    SQLite::Statement st(*c.Db,
                         std::string("SELECT ") + COLUNAS_OFERTA +
                             " FROM ofertas o JOIN itens i ON i.id = o.item_id"
                             " WHERE o.tipo = ? AND o.mes = ? AND o.uf = ? AND o.codigo = ?");
    st.bind(1, tipo);
    st.bind(2, mes);
    st.bind(3, uf);
    st.bind(4, codigo);
    if (!st.executeStep())
        return std::nullopt;
    return LerOferta(st);
}

std::optional<TTextoItem> TCatalogo::TextoItem(const std::string& tipo, int codigo) const {
    TEmprestimo c(*this);
    // A variante mais recente que tem preço; senão a padrão.
    SQLite::Statement st(
        *c.Db, "SELECT i.descricao, i.unidade, i.classe, i.tipo1 FROM itens i"
               " LEFT JOIN ofertas o ON o.item_id = i.id AND o.tipo = i.tipo"
               " AND o.codigo = i.codigo"
               " WHERE i.tipo = ? AND i.codigo = ? ORDER BY o.mes DESC, i.padrao DESC LIMIT 1");
    st.bind(1, tipo);
    st.bind(2, codigo);
    if (!st.executeStep())
        return std::nullopt;
    return TTextoItem{Texto(st.getColumn(0)), Texto(st.getColumn(1)), Texto(st.getColumn(2)),
                      Texto(st.getColumn(3))};
}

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
