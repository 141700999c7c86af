/*
 * Builds the catalogue database from three compressed CSV files. The tables are filled in an
 * in-memory SQLite database, copied to a temporary file and put in place by a rename. The order of
 * the steps matters: the texts give the default item of each code, the prices need those defaults,
 * the national averages need the prices, and only then are the offers written. Offers sit in a map
 * ordered by a packed integer key, which gives the insertion order. Malformed input throws and
 * stops the import before the destination is replaced.
 */
#include "importacao.h"

#include "banco_sqlite.h"
#include "texto.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace velquin::referencia {

namespace {

// The INSERT statements name no columns, so a change of column order here must be matched in their
// bind indices. With WITHOUT ROWID the ofertas rows are stored in primary key order, which is why
// inserting them sorted pays off. The history index on ofertas is left out here and created after
// the rows.
const char* ESQUEMA = R"SQL(
CREATE TABLE meta(chave TEXT PRIMARY KEY, valor TEXT);
CREATE TABLE itens(id INTEGER PRIMARY KEY, tipo TEXT NOT NULL, codigo INTEGER NOT NULL,
  descricao TEXT, unidade TEXT, classe TEXT, classe_sigla TEXT, tipo1 TEXT, tipo1_sigla TEXT,
  agrupador_codigo TEXT, agrupador TEXT, vinculo TEXT, padrao INTEGER NOT NULL, busca TEXT NOT NULL);
CREATE INDEX itens_codigo ON itens(tipo, codigo, padrao);
CREATE TABLE ofertas(tipo TEXT NOT NULL, mes TEXT NOT NULL, uf TEXT NOT NULL, codigo INTEGER NOT NULL,
  item_id INTEGER NOT NULL, preco_d REAL, preco_n REAL, origem_d TEXT, origem_n TEXT,
  PRIMARY KEY(tipo, mes, uf, codigo)) WITHOUT ROWID;
CREATE TABLE estrutura(composicao INTEGER NOT NULL, ordem INTEGER NOT NULL, item_tipo TEXT NOT NULL,
  item_codigo INTEGER NOT NULL, coeficiente REAL NOT NULL, PRIMARY KEY(composicao, ordem)) WITHOUT ROWID;
CREATE TABLE meses(mes TEXT PRIMARY KEY);
)SQL";

// One row of ofertas, merging both price regimes of the same key. ItemId 0 means that no text has
// been assigned yet; an absent price or an empty origin is stored as NULL.
struct TOferta {
    int ItemId = 0;
    std::optional<double> PrecoD, PrecoN;
    std::string OrigemD, OrigemN;
};

// Chave compacta na ordem da chave primária (tipo, mês, estado, código): inserir em ordem é rápido.
using TChave = uint64_t;

// The position in this list becomes part of the key, so it must stay in alphabetical order for
// integer order to match text order. BR stands among the states because the national averages are
// stored under it.
const std::vector<std::string>& UfsOrdenadas() {
    static const std::vector<std::string> ufs = {
        "AC", "AL", "AM", "AP", "BA", "BR", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT",
        "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return ufs;
}

TChave Chave(const std::string& tipo, const std::string& mes, const std::string& uf, int codigo) {
    const auto& ufs = UfsOrdenadas();
    const auto it = std::find(ufs.begin(), ufs.end(), uf);
    if (it == ufs.end() || mes.size() != 7 || (tipo != "C" && tipo != "I") || codigo < 0)
        throw std::runtime_error("chave de preço inválida");
    // Months are counted as year * 12 + month, so "2024-03" becomes 24291 and consecutive months
    // are consecutive numbers, also across a year's end.
    const uint64_t m =
        static_cast<uint64_t>(std::stoi(mes.substr(0, 4)) * 12 + std::stoi(mes.substr(5, 2)));
    // Layout from the top: type at bit 60, month from bit 36, state position from bit 28, code in
    // the low 28 bits. The code must therefore stay below 268435456 or it would spill into the
    // state. "C" gives 0 and "I" gives 1, the same order as the letters. SP, for instance, is
    // stored as 26.
    return (static_cast<uint64_t>(tipo == "I") << 60) | (m << 36) |
           (static_cast<uint64_t>(it - ufs.begin()) << 28) | static_cast<uint64_t>(codigo);
}

std::string TipoDaChave(TChave k) {
    return (k >> 60) ? "I" : "C";
}
std::string MesDaChave(TChave k) {
    // The 1 is subtracted before dividing so that December stays in its year: 2024-12 is 24300,
    // and 24299 gives year 2024 and remainder 11, hence month 12. Without it, the division would
    // give 2025.
    const int m = static_cast<int>((k >> 36) & 0xFFFFFF) - 1;
    const int mes = m % 12 + 1;
    return std::to_string(m / 12) + (mes < 10 ? "-0" : "-") + std::to_string(mes);
}
std::string UfDaChave(TChave k) {
    return UfsOrdenadas()[(k >> 28) & 0xFF];
}
int CodigoDaChave(TChave k) {
    return static_cast<int>(k & 0xFFFFFFF);
}

// Empty text means no price, which is different from zero.
std::optional<double> LerPreco(const std::string& texto) {
    if (texto.empty())
        return std::nullopt;
    char* fim = nullptr;
    const double valor = std::strtod(texto.c_str(), &fim);
    // The whole text must be consumed, so "12.5x" throws. The isfinite test is needed because
    // strtod also accepts "nan" and "inf".
    if (fim == texto.c_str() || *fim != '\0' || !std::isfinite(valor))
        throw std::runtime_error("preço ilegível: " + texto);
    return valor;
}

void VincularTexto(SQLite::Statement& st, int indice, const std::string& valor) {
    if (valor.empty())
        st.bind(indice);
    else
        st.bind(indice, valor);
}

// Inserts one row per text line and returns how many. It also fills padrao, from (type, code) to
// item id, which the price steps use when a line names no item. If several rows of the same code
// are marked as default, the last one read wins.
int ImportarItens(SQLite::Database& db, const std::string& fonte,
                  std::map<std::pair<std::string, int>, int>& padrao) {
    SQLite::Statement ins(db, "INSERT INTO itens VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    int n = 0;
    // Lives outside the lambda because LerLinhasGz calls it line by line; the first line is the
    // header and is skipped.
    bool cabecalho = true;
    LerLinhasGz(fonte + "/textos.csv.gz", [&](const std::string& linha) {
        if (cabecalho) {
            cabecalho = false;
            return;
        }
        const auto c = DividirCsv(linha);
        if (c.size() != 13)
            throw std::runtime_error("linha de textos malformada");
        const int id = std::stoi(c[0]);
        const int codigo = std::stoi(c[2]);
        ins.bind(1, id);
        ins.bind(2, c[1]);
        ins.bind(3, codigo);
        // CSV fields count from 0 and SQL parameters from 1, so field 3 goes to parameter 4 and
        // field 11 to parameter 12.
        for (int i = 3; i <= 11; ++i)
            VincularTexto(ins, i + 1, c[i]);
        ins.bind(13, c[12] == "1" ? 1 : 0);
        // The search column holds the description in normalized form. A change in NormalizarBusca
        // makes stored catalogues stale and calls for a new VERSAO_CATALOGO.
        ins.bind(14, NormalizarBusca(c[3]));
        ins.exec();
        // The statement must be reset before it can be bound again for the next line; all 14
        // parameters are then overwritten, so no value leaks from one row to another.
        ins.reset();
        if (c[12] == "1")
            padrao[{c[1], codigo}] = id;
        ++n;
    });
    return n;
}

// Reads the block format of the price file. A line whose first field is "#" sets type, month,
// state and regime for the lines below it; each of those carries a code step, a price, an origin
// and, optionally, an item id. The two regimes of a key come in different blocks and meet in the
// same TOferta.
void LerPrecos(const std::string& fonte, const std::map<std::pair<std::string, int>, int>& padrao,
               std::map<TChave, TOferta>& ofertas) {
    std::string tipo, mes, uf, regime;
    int codigo = 0;
    LerLinhasGz(fonte + "/precos.csv.gz", [&](const std::string& linha) {
        if (linha.rfind("#bloco", 0) == 0)
            return;
        const auto c = DividirCsv(linha);
        if (c[0] == "#") {
            if (c.size() != 5)
                throw std::runtime_error("bloco de preços malformado");
            tipo = c[1];
            mes = c[2];
            uf = c[3];
            regime = c[4];
            // Code steps start again from zero in each block.
            codigo = 0;
            return;
        }
        if (c.size() < 3 || tipo.empty())
            throw std::runtime_error("linha de preços malformada");
        // Codes are stored as differences from the previous line: first fields 100, 5 and 20 mean
        // codes 100, 105 and 125. Skipping a line without adding its step would shift the rest of
        // the block.
        codigo += std::stoi(c[0]);
        int item = 0;
        if (c.size() > 3 && !c[3].empty()) {
            item = std::stoi(c[3]);
        } else {
            // Without an item id of its own, the line takes the default text of its code; a code
            // with no default stops the import.
            const auto it = padrao.find({tipo, codigo});
            if (it == padrao.end())
                throw std::runtime_error("código sem texto: " + std::to_string(codigo));
            item = it->second;
        }
        // operator[] creates an empty offer on the first regime seen and finds the same one on the
        // second, whatever the order of the blocks.
        TOferta& o = ofertas[Chave(tipo, mes, uf, codigo)];
        // A variante do desonerado prevalece quando os dois regimes divergem no texto.
        if (o.ItemId == 0 || regime == "D")
            o.ItemId = item;
        if (regime == "D") {
            o.PrecoD = LerPreco(c[1]);
            o.OrigemD = c[2];
        } else {
            o.PrecoN = LerPreco(c[1]);
            o.OrigemN = c[2];
        }
    });
}

// Média nacional dos insumos: dos estados que têm preço em cada regime.
void CalcularMediasNacionais(const std::map<std::pair<std::string, int>, int>& padrao,
                             std::map<TChave, TOferta>& ofertas) {
    struct TSoma {
        double D = 0, N = 0;
        int QD = 0, QN = 0;
    };
    // Sums are completed before any BR offer is inserted, so the new averages cannot enter the
    // sums that produce them.
    std::map<std::pair<std::string, int>, TSoma> somas; // mes, código
    for (const auto& [chave, o] : ofertas) {
        if (TipoDaChave(chave) != "I")
            continue;
        TSoma& s = somas[{MesDaChave(chave), CodigoDaChave(chave)}];
        // Each regime has its own count, so a state without a price does not pull the average
        // down: 10.00, 10.01 and 10.03 plus one state with no price give 30.04 / 3, rounded to
        // 10.01.
        if (o.PrecoD) {
            s.D += *o.PrecoD;
            ++s.QD;
        }
        if (o.PrecoN) {
            s.N += *o.PrecoN;
            ++s.QN;
        }
    }
    auto arredondar = [](double v) { return std::round(v * 100.0) / 100.0; };
    for (const auto& [chave, s] : somas) {
        TOferta o;
        // at throws when an input has no default item, which can happen if its price lines all
        // named their items explicitly; the import then stops.
        o.ItemId = padrao.at({"I", chave.second});
        // A regime with no price in any state stays empty and avoids a division by zero.
        if (s.QD)
            o.PrecoD = arredondar(s.D / s.QD);
        if (s.QN)
            o.PrecoN = arredondar(s.N / s.QN);
        ofertas[Chave("I", chave.first, "BR", chave.second)] = o;
    }
}

int GravarOfertas(SQLite::Database& db, const std::map<TChave, TOferta>& ofertas,
                  const std::function<void(const char*)>& marca) {
    // API C direto no laço quente: 640 mil linhas, cada cópia evitada conta.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.getHandle(), "INSERT INTO ofertas VALUES(?,?,?,?,?,?,?,?,?)", -1, &st,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error("falha ao preparar a gravação dos preços");
    // Finalizes the statement on every way out, including the exceptions thrown in the loop.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> dono(st, sqlite3_finalize);
    auto texto = [st](int i, const std::string& v) {
        if (v.empty())
            sqlite3_bind_null(st, i);
        else
            sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    };
    auto real = [st](int i, const std::optional<double>& v) {
        if (v)
            sqlite3_bind_double(st, i, *v);
        else
            sqlite3_bind_null(st, i);
    };
    // The map iterates in key order, which is the primary key order of ofertas, so rows go in at
    // the end of the table.
    for (const auto& [chave, o] : ofertas) {
        const std::string tipo = TipoDaChave(chave), mes = MesDaChave(chave), uf = UfDaChave(chave);
        texto(1, tipo);
        texto(2, mes);
        texto(3, uf);
        sqlite3_bind_int(st, 4, CodigoDaChave(chave));
        sqlite3_bind_int(st, 5, o.ItemId);
        real(6, o.PrecoD);
        real(7, o.PrecoN);
        texto(8, o.OrigemD);
        texto(9, o.OrigemN);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(std::string("falha ao gravar preço: ") +
                                     sqlite3_errmsg(db.getHandle()));
        sqlite3_reset(st);
    }
    marca("inserções");
    // Building the index once over the finished table costs less than updating it at each insert.
    db.exec("CREATE INDEX ofertas_historico ON ofertas(tipo, codigo, uf, mes)");
    marca("índice");
    db.exec("INSERT INTO meses SELECT DISTINCT mes FROM ofertas");
    return static_cast<int>(ofertas.size());
}

int ImportarEstrutura(SQLite::Database& db, const std::string& fonte) {
    SQLite::Statement ins(db, "INSERT INTO estrutura VALUES(?,?,?,?,?)");
    // Counts the lines of each composition, since the order is not taken from the file. Two lines
    // for 500 and one for 700 get orders 1 and 2, then 1, even if they are interleaved.
    std::map<int, int> ordem;
    int n = 0;
    bool cabecalho = true;
    LerLinhasGz(fonte + "/composicao_itens.csv.gz", [&](const std::string& linha) {
        if (cabecalho) {
            cabecalho = false;
            return;
        }
        const auto c = DividirCsv(linha);
        if (c.size() != 12)
            throw std::runtime_error("linha de estrutura malformada");
        const int composicao = std::stoi(c[0]);
        const auto coeficiente = LerPreco(c[8]);
        // LerPreco accepts empty text, but the coeficiente column is NOT NULL, so an empty one is
        // refused here.
        if (!coeficiente)
            throw std::runtime_error("coeficiente vazio");
        ins.bind(1, composicao);
        ins.bind(2, ++ordem[composicao]);
        ins.bind(3, c[4] == "INSUMO" ? std::string("I") : std::string("C"));
        ins.bind(4, std::stoi(c[5]));
        ins.bind(5, *coeficiente);
        ins.exec();
        ins.reset();
        ++n;
    });
    return n;
}

} // namespace

// Any SQLite failure, such as a file that is not a database or has no meta table, counts as not
// current and is not reported to the caller.
bool CatalogoAtual(const std::string& banco) {
    if (!std::filesystem::exists(banco))
        return false;
    try {
        SQLite::Database db(banco, SQLite::OPEN_READONLY, ESPERA_BANCO_OCUPADO_MS);
        SQLite::Statement st(db, "SELECT valor FROM meta WHERE chave = 'versao'");
        return st.executeStep() && st.getColumn(0).getString() == std::to_string(VERSAO_CATALOGO);
    } catch (const std::exception&) {
        return false;
    }
}

TResumoImportacao ImportarCatalogo(const std::string& fonte, const std::string& banco) {
    const auto inicio = std::chrono::steady_clock::now();
    // Nome único: dois processos podem importar para o mesmo destino ao mesmo tempo.
    const std::string temporario = banco + ".importando." + std::to_string(::getpid());
    // VACUUM INTO refuses a target that already has content, so a leftover from an earlier process
    // with the same id must go first.
    std::filesystem::remove(temporario);
    TResumoImportacao resumo;
    {
        // Monta em memória e grava de uma vez: bem mais rápido que inserir direto no disco.
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // With no journal there is no rollback, which is acceptable because a failed import simply
        // discards the in-memory database. The page size must be set before the first table
        // exists. The negative cache size is in KiB: 262144 KiB is 256 MiB.
        db.exec(
            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=8192;"
            " PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-262144; PRAGMA temp_store=MEMORY;");
        db.exec(ESQUEMA);
        SQLite::Transaction tr(db);
        std::map<std::pair<std::string, int>, int> padrao;
        // Prints phase times when the environment variable is set. The times run from the start of
        // the import, so a phase's own duration is the difference from the previous line.
        auto marca = [&](const char* fase) {
            if (std::getenv("VELQUIN_REFERENCIA_TEMPOS"))
                std::fprintf(
                    stderr, "%s: %.2f s\n", fase,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio)
                        .count());
        };
        resumo.Itens = ImportarItens(db, fonte, padrao);
        marca("textos");
        std::map<TChave, TOferta> ofertas;
        LerPrecos(fonte, padrao, ofertas);
        marca("leitura dos preços");
        CalcularMediasNacionais(padrao, ofertas);
        marca("médias");
        resumo.Ofertas = GravarOfertas(db, ofertas, marca);
        marca("gravação dos preços");
        resumo.ItensEstrutura = ImportarEstrutura(db, fonte);
        SQLite::Statement meta(db, "INSERT INTO meta VALUES('versao', ?)");
        meta.bind(1, std::to_string(VERSAO_CATALOGO));
        meta.exec();
        // The commit has to come before VACUUM, which SQLite refuses to run inside a transaction.
        tr.commit();
        marca("estrutura");
        // The planner statistics are gathered before the copy so that they are carried into the
        // file.
        db.exec("ANALYZE");
        marca("analyze");
        SQLite::Statement gravar(db, "VACUUM INTO ?");
        gravar.bind(1, temporario);
        gravar.exec();
        marca("gravação do arquivo");
    }
    // The temporary file lies beside the destination, so the rename stays within one directory and
    // replaces the old catalogue in one step.
    std::filesystem::rename(temporario, banco);
    resumo.Segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return resumo;
}

} // namespace velquin::referencia
