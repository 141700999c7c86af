/*
 * Stores accounts, sessions, favourites and login failures in one SQLite file. Everything that
 * goes through FDb holds FTrava, while ContaDoToken asks FLeitores instead, so checking a token
 * does not wait for that mutex. Password derivation also stays outside the lock because it is slow
 * by design. The constructor must create the tables and upgrade older ones before the readers are
 * opened and any other method runs. Steps that have to succeed together are grouped in a TEscrita,
 * which rolls back if it is destroyed before commit.
 */
#include "contas.h"

#include "banco_sqlite.h"
#include "leitores_sessao.h"
#include "permissoes.h"
#include "seguranca.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cctype>
#include <chrono>

namespace velquin::referencia {

namespace {

// Folds byte by byte, so in the C locale only ASCII letters change and accented UTF-8 letters stay
// as they are. DefinirConta and VerificarSenha both pass through here; an address folded on one
// side only would not be found. The unsigned char matters because tolower is undefined for
// negative values.
std::string Minusculas(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

// IF NOT EXISTS leaves a table from an earlier database exactly as it was, so adding a column here
// does not reach existing files. That is why numero and ultima also have upgrade functions below.
// AbrirSessao inserts into sessoes by position and depends on its column order.
const char* ESQUEMA = R"SQL(
CREATE TABLE IF NOT EXISTS contas(id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE,
  sal BLOB NOT NULL, hash BLOB NOT NULL, iteracoes INTEGER NOT NULL, criada INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessoes(hash TEXT PRIMARY KEY, conta INTEGER NOT NULL, expira INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS favoritos(id INTEGER PRIMARY KEY AUTOINCREMENT, conta INTEGER NOT NULL,
  tipo TEXT NOT NULL, codigo INTEGER NOT NULL, estado_id INTEGER, data_referencia TEXT NOT NULL,
  criado INTEGER NOT NULL, numero INTEGER);
CREATE TABLE IF NOT EXISTS sequencia_favoritos(conta INTEGER PRIMARY KEY, ultimo INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS falhas_login(chave TEXT PRIMARY KEY, falhas INTEGER NOT NULL,
  primeira INTEGER NOT NULL, ultima INTEGER);
)SQL";

// Binding a name without a value stores NULL, which is how a missing state is represented in the
// table and in the queries.
void VincularEstado(SQLite::Statement& st, const char* nome, std::optional<int> estado) {
    if (estado)
        st.bind(nome, *estado);
    else
        st.bind(nome);
}

// Os favoritos de um tipo que passam no recorte; conta, tipo e número vêm do índice da lista.
const char* const FILTRO_FAVORITOS =
    " WHERE conta = :conta AND tipo = :tipo AND (:estado IS NULL OR estado_id = :estado)"
    " AND (:data = '' OR data_referencia = :data)"
    " AND (:sem = 0 OR estado_id IS NULL OR data_referencia = '')";

// Each part of the filter switches itself off: a NULL state, an empty date or :sem = 0 lets every
// row through that condition. Active parts add up, so state 26 together with SemContexto leaves
// only rows of state 26 that have no reference date. All five parameters must be bound for any
// query using FILTRO_FAVORITOS.
void VincularFiltro(SQLite::Statement& st, int64_t conta, const std::string& tipo,
                    const TFiltroFavoritos& filtro) {
    st.bind(":conta", conta);
    st.bind(":tipo", tipo);
    VincularEstado(st, ":estado", filtro.EstadoId);
    st.bind(":data", filtro.Data);
    st.bind(":sem", filtro.SemContexto ? 1 : 0);
}

// O banco guarda hashes, sais e sessões: 0600 antes de o SQLite abrir (e criar os auxiliares).
std::unique_ptr<SQLite::Database> AbrirBancoPrivado(const std::string& banco) {
    PrepararBancoPrivado(banco);
    return std::make_unique<SQLite::Database>(banco, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                              ESPERA_BANCO_OCUPADO_MS);
}

// Escrita que espera a vez desde o começo: numa transação adiada que leu antes de escrever, o
// SQLite em WAL não espera a outra conexão e falha na hora ao passar a escrever.
class TEscrita : public SQLite::Transaction {
public:
    explicit TEscrita(SQLite::Database& db)
        : SQLite::Transaction(db, SQLite::TransactionBehavior::IMMEDIATE) {}
};

// O número do favorito é da conta (1, 2, 3... nunca reusado): um id global deixava uma conta
// ver pelo salto dos números quanto as outras marcavam. Um banco de antes ganha a coluna, e
// cada favorito antigo guarda como número o id que o cliente já conhecia. O índice da lista
// substitui o de antes, que não tinha o número.
void NumerarFavoritosPorConta(SQLite::Database& db) {
    bool temNumero = false;
    SQLite::Statement colunas(db, "PRAGMA table_info(favoritos)");
    while (colunas.executeStep())
        temNumero = temNumero || colunas.getColumn(1).getString() == "numero";
    // Ends the read on the table before the transaction alters it and drops its index.
    colunas.reset();
    TEscrita transacao(db);
    if (!temNumero)
        db.exec("ALTER TABLE favoritos ADD COLUMN numero INTEGER");
    // Runs at each start and changes nothing once the data is in place. An account with old ids 3
    // and 9 keeps them as numbers and gets ultimo 9, so its next favourite is 10. MAX keeps a
    // sequence that is already ahead, as when the highest favourites were deleted: with ultimo 7
    // and 5 as the largest number left, it stays at 7. The unique index comes after the numbers
    // are filled in.
    db.exec("DROP INDEX IF EXISTS favoritos_conta;"
            "UPDATE favoritos SET numero = id WHERE numero IS NULL;"
            "INSERT INTO sequencia_favoritos(conta, ultimo)"
            " SELECT conta, MAX(numero) FROM favoritos WHERE true GROUP BY conta"
            " ON CONFLICT(conta) DO UPDATE SET ultimo = MAX(ultimo, excluded.ultimo);"
            "CREATE UNIQUE INDEX IF NOT EXISTS favoritos_numero ON favoritos(conta, numero);"
            "CREATE INDEX IF NOT EXISTS favoritos_lista ON favoritos(conta, tipo, numero);");
    transacao.commit();
}

// O atraso do login conta da última falha: uma tabela de antes ganha a coluna (vazia, vale a
// primeira).
void AcrescentarUltimaFalha(SQLite::Database& db) {
    SQLite::Statement colunas(db, "PRAGMA table_info(falhas_login)");
    while (colunas.executeStep())
        if (colunas.getColumn(1).getString() == "ultima")
            return;
    db.exec("ALTER TABLE falhas_login ADD COLUMN ultima INTEGER");
}

} // namespace

// Uses the wall clock because these values are stored and compared after a restart, which a steady
// clock does not allow.
int64_t AgoraEmSegundos() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TContas::TContas(const std::string& banco, int validadeSessaoSegundos)
    : FDb(AbrirBancoPrivado(banco)), FValidade(validadeSessaoSegundos),
      FSalFalso(BytesAleatorios(16)) {
    // WAL lets other connections read while this one writes, which the separate session readers
    // rely on to avoid waiting for writers.
    FDb->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    FDb->exec(ESQUEMA);
    NumerarFavoritosPorConta(*FDb);
    AcrescentarUltimaFalha(*FDb);
    // Opened last, so the readers find the file with its tables and upgrades already in place.
    FLeitores = std::make_unique<TLeitoresSessao>(banco);
}

// Defined here because the header only declares SQLite::Database and TLeitoresSessao, and
// unique_ptr needs the complete types to destroy them.
TContas::~TContas() = default;

void TContas::DefinirConta(const std::string& email, const std::string& senha) {
    const std::string sal = BytesAleatorios(16);
    // The derivation finishes before FTrava is taken, so changing a password does not hold up
    // other requests.
    const std::string hash = HashSenha(senha, sal, ITERACOES_SENHA);
    std::lock_guard<std::mutex> trava(FTrava);
    // On an existing address only the salt, hash and iteration count change. The row keeps its id,
    // so favourites stay attached to the account, and criada keeps the original date.
    SQLite::Statement st(*FDb, "INSERT INTO contas(email, sal, hash, iteracoes, criada)"
                               " VALUES(:email, :sal, :hash, :it, :agora)"
                               " ON CONFLICT(email) DO UPDATE SET sal = excluded.sal,"
                               " hash = excluded.hash, iteracoes = excluded.iteracoes");
    st.bind(":email", Minusculas(email));
    st.bind(":sal", sal.data(), static_cast<int>(sal.size()));
    st.bind(":hash", hash.data(), static_cast<int>(hash.size()));
    st.bind(":it", ITERACOES_SENHA);
    st.bind(":agora", AgoraEmSegundos());
    st.exec();
    // Trocar a senha derruba as sessões abertas da conta.
    SQLite::Statement sessoes(*FDb, "DELETE FROM sessoes WHERE conta ="
                                    " (SELECT id FROM contas WHERE email = ?)");
    sessoes.bind(1, Minusculas(email));
    sessoes.exec();
}

std::optional<int64_t> TContas::VerificarSenha(const std::string& email, const std::string& senha) {
    std::optional<int64_t> conta;
    // With an unknown address these values stay as they are and the derivation below still runs,
    // against a salt of the same length as a real one. The answer then comes from conta being
    // empty, not from the comparison.
    std::string sal = FSalFalso, hash;
    int iteracoes = ITERACOES_SENHA;
    {
        std::lock_guard<std::mutex> trava(FTrava);
        SQLite::Statement st(*FDb, "SELECT id, sal, hash, iteracoes FROM contas WHERE email = ?");
        st.bind(1, Minusculas(email));
        if (st.executeStep()) {
            conta = st.getColumn(0).getInt64();
            const auto s = st.getColumn(1);
            // Copied with an explicit length because a salt or hash may contain zero bytes, and
            // copied at once because the blob pointer belongs to the statement, which ends with
            // this block.
            sal.assign(static_cast<const char*>(s.getBlob()), static_cast<size_t>(s.getBytes()));
            const auto h = st.getColumn(2);
            hash.assign(static_cast<const char*>(h.getBlob()), static_cast<size_t>(h.getBytes()));
            // The count is read from the row, so accounts saved with a different ITERACOES_SENHA
            // still verify.
            iteracoes = st.getColumn(3).getInt();
        }
    }
    // O PBKDF2 roda fora da trava: logins lentos não seguram as outras requisições.
    const std::string calculado = HashSenha(senha, sal, iteracoes);
    if (!conta || !IguaisTempoConstante(calculado, hash))
        return std::nullopt;
    return conta;
}

std::string TContas::AbrirSessao(int64_t conta) {
    std::string token = NovoToken();
    std::lock_guard<std::mutex> trava(FTrava);
    // Each login clears the expired sessions of all accounts, which keeps the table from growing
    // with old entries. No other method here purges by expiry.
    SQLite::Statement limpar(*FDb, "DELETE FROM sessoes WHERE expira <= ?");
    limpar.bind(1, AgoraEmSegundos());
    limpar.exec();
    SQLite::Statement st(*FDb, "INSERT INTO sessoes VALUES(?, ?, ?)");
    st.bind(1, Sha256Hex(token));
    st.bind(2, conta);
    // With FValidade at 43200, a session opened at second 1000 expires at 44200, and the cleanup
    // above treats that very second as expired.
    st.bind(3, AgoraEmSegundos() + FValidade);
    st.exec();
    return token;
}

std::optional<int64_t> TContas::ContaDoToken(const std::string& token) {
    // Any other length is turned away before hashing or touching the database.
    if (token.size() != 64)
        return std::nullopt;
    // The hash must be made exactly as in AbrirSessao, since the stored hash is the only key to a
    // session. The current time goes along for the readers to judge the expiry.
    return FLeitores->Conta(Sha256Hex(token), AgoraEmSegundos());
}

// The caller must already hold FTrava. AdicionarFavorito uses this version because the mutex is
// not recursive, and ProcurarFavorito would lock it again.
std::optional<int64_t> TContas::ProcurarFavoritoTravado(int64_t conta, const std::string& tipo,
                                                        int codigo, std::optional<int> estadoId,
                                                        const std::string& data) {
    // IS makes a NULL state match a NULL state; with = a favourite without state would never be
    // found and would be added again each time. If several rows match, the lowest number wins.
    SQLite::Statement st(*FDb, "SELECT numero FROM favoritos WHERE conta = :conta AND tipo = :tipo"
                               " AND codigo = :codigo AND estado_id IS :estado"
                               " AND data_referencia = :data ORDER BY numero LIMIT 1");
    st.bind(":conta", conta);
    st.bind(":tipo", tipo);
    st.bind(":codigo", codigo);
    VincularEstado(st, ":estado", estadoId);
    st.bind(":data", data);
    if (!st.executeStep())
        return std::nullopt;
    return st.getColumn(0).getInt64();
}

std::optional<int64_t> TContas::ProcurarFavorito(int64_t conta, const std::string& tipo, int codigo,
                                                 std::optional<int> estadoId,
                                                 const std::string& data) {
    std::lock_guard<std::mutex> trava(FTrava);
    return ProcurarFavoritoTravado(conta, tipo, codigo, estadoId, data);
}

std::optional<int64_t> TContas::AdicionarFavorito(int64_t conta, const std::string& tipo,
                                                  int codigo, std::optional<int> estadoId,
                                                  const std::string& data) {
    std::lock_guard<std::mutex> trava(FTrava);
    // Looked up before the limit is checked, so an account that is already full still gets the
    // number of a favourite it has.
    if (const auto existente = ProcurarFavoritoTravado(conta, tipo, codigo, estadoId, data))
        return *existente;
    TEscrita transacao(*FDb);
    SQLite::Statement quantos(*FDb, "SELECT COUNT(*) FROM favoritos WHERE conta = ?");
    quantos.bind(1, conta);
    quantos.executeStep();
    // The count covers both types together. Leaving here destroys the transaction without a
    // commit, which rolls it back.
    if (quantos.getColumn(0).getInt() >= MAXIMO_FAVORITOS_POR_CONTA)
        return std::nullopt;
    quantos.reset();
    // Creates the sequence at 1 or advances it, so 7 becomes 8, and returns the new value in the
    // same statement. Removing a favourite does not lower it, so numbers are not reused. It shares
    // the transaction with the insert below: if that fails, the number is not spent.
    SQLite::Statement proximo(*FDb, "INSERT INTO sequencia_favoritos(conta, ultimo) VALUES(?, 1)"
                                    " ON CONFLICT(conta) DO UPDATE SET ultimo = ultimo + 1"
                                    " RETURNING ultimo");
    proximo.bind(1, conta);
    proximo.executeStep();
    const int64_t numero = proximo.getColumn(0).getInt64();
    // A RETURNING statement stopped on its row still counts as a write in progress, and SQLite
    // refuses to commit until it is reset.
    proximo.reset();
    SQLite::Statement st(*FDb, "INSERT INTO favoritos(conta, numero, tipo, codigo, estado_id,"
                               " data_referencia, criado) VALUES(:conta, :numero, :tipo, :codigo,"
                               " :estado, :data, :agora)");
    st.bind(":conta", conta);
    st.bind(":numero", numero);
    st.bind(":tipo", tipo);
    st.bind(":codigo", codigo);
    VincularEstado(st, ":estado", estadoId);
    st.bind(":data", data);
    st.bind(":agora", AgoraEmSegundos());
    st.exec();
    transacao.commit();
    return numero;
}

bool TContas::RemoverFavorito(int64_t conta, const std::string& tipo, int64_t numero) {
    std::lock_guard<std::mutex> trava(FTrava);
    // The account is part of the condition because numbers repeat between accounts. A number that
    // belongs to another account or to the other type deletes nothing and gives false.
    SQLite::Statement st(*FDb, "DELETE FROM favoritos WHERE numero = ? AND conta = ? AND tipo = ?");
    st.bind(1, numero);
    st.bind(2, conta);
    st.bind(3, tipo);
    return st.exec() > 0;
}

int TContas::ContarFavoritos(int64_t conta, const std::string& tipo,
                             const TFiltroFavoritos& filtro) {
    std::lock_guard<std::mutex> trava(FTrava);
    // Shares the filter with Favoritos, so the total agrees with the pages for the same arguments.
    SQLite::Statement st(*FDb, std::string("SELECT COUNT(*) FROM favoritos") + FILTRO_FAVORITOS);
    VincularFiltro(st, conta, tipo, filtro);
    st.executeStep();
    return st.getColumn(0).getInt();
}

std::vector<TFavorito> TContas::Favoritos(int64_t conta, const std::string& tipo,
                                          const TFiltroFavoritos& filtro, int inicio, int quantos) {
    std::lock_guard<std::mutex> trava(FTrava);
    // SQLite reads a negative LIMIT as no limit, which is what the default quantos relies on. With
    // inicio 20 and quantos 10 the result is the 21st to the 30th matching favourite, or fewer at
    // the end of the list.
    SQLite::Statement st(*FDb, std::string("SELECT numero, codigo, estado_id, data_referencia"
                                           " FROM favoritos") +
                                   FILTRO_FAVORITOS +
                                   " ORDER BY numero LIMIT :quantos OFFSET :inicio");
    VincularFiltro(st, conta, tipo, filtro);
    st.bind(":quantos", quantos);
    st.bind(":inicio", inicio);
    std::vector<TFavorito> lista;
    while (st.executeStep()) {
        TFavorito f;
        // Id receives the number within the account, not the table's id column, and it is what
        // RemoverFavorito expects back.
        f.Id = st.getColumn(0).getInt64();
        f.Tipo = tipo;
        f.Codigo = st.getColumn(1).getInt();
        if (!st.getColumn(2).isNull())
            f.EstadoId = st.getColumn(2).getInt();
        f.DataReferencia = st.getColumn(3).getString();
        lista.push_back(f);
    }
    return lista;
}

std::vector<TContextoFavoritos> TContas::ContextosFavoritos(int64_t conta,
                                                            const std::string& tipo) {
    std::lock_guard<std::mutex> trava(FTrava);
    // GROUP BY treats NULLs as equal, so favourites without state and with the same date form one
    // context. If numbers 1 and 3 are state 26 and number 2 has no state, all without date, the
    // result is state 26 first and then no state.
    SQLite::Statement st(*FDb, "SELECT estado_id, data_referencia FROM favoritos"
                               " WHERE conta = ? AND tipo = ? GROUP BY estado_id, data_referencia"
                               " ORDER BY MIN(numero)");
    st.bind(1, conta);
    st.bind(2, tipo);
    std::vector<TContextoFavoritos> contextos;
    while (st.executeStep()) {
        std::optional<int> estado;
        if (!st.getColumn(0).isNull())
            estado = st.getColumn(0).getInt();
        contextos.emplace_back(estado, st.getColumn(1).getString());
    }
    return contextos;
}

std::vector<TFalhasLogin> TContas::FalhasLogin() {
    std::lock_guard<std::mutex> trava(FTrava);
    // Rows from before the upgrade have ultima NULL and are read as 0, the value TFalhasLogin
    // reserves for that case.
    SQLite::Statement st(*FDb,
                         "SELECT chave, falhas, primeira, IFNULL(ultima, 0) FROM falhas_login");
    std::vector<TFalhasLogin> lista;
    while (st.executeStep())
        lista.push_back({st.getColumn(0).getString(), st.getColumn(1).getInt(),
                         st.getColumn(2).getInt64(), st.getColumn(3).getInt64()});
    return lista;
}

void TContas::GravarFalhasLogin(const TFalhasLogin& falhas) {
    std::lock_guard<std::mutex> trava(FTrava);
    // Replaces the stored values instead of adding to them, so the caller must pass the complete
    // current count and times for the key.
    SQLite::Statement st(*FDb, "INSERT INTO falhas_login(chave, falhas, primeira, ultima)"
                               " VALUES(?, ?, ?, ?) ON CONFLICT(chave) DO UPDATE SET"
                               " falhas = excluded.falhas, primeira = excluded.primeira,"
                               " ultima = excluded.ultima");
    st.bind(1, falhas.Chave);
    st.bind(2, falhas.Falhas);
    st.bind(3, falhas.Primeira);
    st.bind(4, falhas.Ultima);
    st.exec();
}

void TContas::ApagarFalhasLogin(const std::vector<std::string>& chaves) {
    // Nothing to delete means no lock and no write transaction.
    if (chaves.empty())
        return;
    std::lock_guard<std::mutex> trava(FTrava);
    TEscrita transacao(*FDb);
    SQLite::Statement st(*FDb, "DELETE FROM falhas_login WHERE chave = ?");
    for (const auto& chave : chaves) {
        st.bind(1, chave);
        st.exec();
        // SQLite does not accept new bindings on a statement that has run until it is reset. Keys
        // that are not in the table simply delete nothing.
        st.reset();
    }
    transacao.commit();
}

} // namespace velquin::referencia
