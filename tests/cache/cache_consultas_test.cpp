/*
 * Exercises the query cache through its free functions and checks the outcome on disk through a
 * second SQLite connection to the same file. The open cache is state shared by the whole process,
 * so the fixture closes it around each test and gives each test its own temporary profile.
 * Opening, writing and clearing report failure by returning false with a reason, whereas reading
 * turns a failure into a miss with an empty answer. The parameterised suites run the same steps
 * over umasks, near-identical keys, blocked folders, damaged files and unusual texts, while other
 * tests hold locks from the second connection.
 */
#include "cache/cache_consultas.h"
#include "support/perfil_temporario.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Mensagens legíveis nas falhas de comparação de QString.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

namespace velquin {
namespace {

using teste::PerfilTemporario;

const QString kInsumo = QStringLiteral("INSUMO");
const QString kComposicao = QStringLiteral("COMPOSICAO");
const QString kChave = QStringLiteral("cimento|SP|2025-03-01|20|1");

// Computed on each call because PastaCache() lies under the temporary profile, which differs from
// test to test; a constant would be evaluated before any profile existed.
QString ArquivoBanco() {
    return PastaCache() + QStringLiteral("/cache_consultas.db");
}

// Segunda conexão ao mesmo arquivo, como a de outra instância do programa.
SQLite::Database Lado() {
    // Without OPEN_CREATE, opening throws when the file is absent, so this helper can't create the
    // database that the cache itself was supposed to create.
    return SQLite::Database(ArquivoBanco().toStdString(), SQLite::OPEN_READWRITE);
}

int64_t Contar(SQLite::Database& banco) {
    return banco.execAndGet("SELECT COUNT(*) FROM consultas_cache").getInt64();
}

class CacheConsultas : public ::testing::Test {
protected:
    // A connection left open would still point to the file of an earlier profile.
    void SetUp() override { FecharCache(); }
    void TearDown() override { FecharCache(); }

    // A fatal ASSERT returns from this helper only, and the calling test carries on. ASSERT also
    // requires the function to return void.
    void Abrir() {
        // Starts with old text so that the check below proves a successful opening clears the
        // reason.
        QString motivo = QStringLiteral("antigo");
        ASSERT_TRUE(AbrirCache(motivo)) << motivo.toStdString();
        EXPECT_TRUE(motivo.isEmpty());
        EXPECT_TRUE(CacheDisponivel());
    }
    void Gravar(const QString& tipo, const QString& chave, const std::string& resposta) {
        QString motivo;
        ASSERT_TRUE(GravarCache(tipo, chave, resposta, motivo)) << motivo.toStdString();
        EXPECT_TRUE(motivo.isEmpty());
    }
    static std::string Ler(const QString& tipo, const QString& chave) {
        // The initial text must be gone even after a miss: the check below ties "not found" to an
        // empty answer, so a LerCache that left its output untouched would fail here.
        std::string resposta = "lixo";
        const bool achou = LerCache(tipo, chave, resposta);
        EXPECT_EQ(achou, !resposta.empty());
        return resposta;
    }

    // As a member, the profile is constructed before SetUp and destroyed after TearDown, so the
    // cache is closed while its folder still exists.
    PerfilTemporario FPerfil;
};

TEST_F(CacheConsultas, AbrirCriaPastaArquivoTabelaEIndice) {
    EXPECT_FALSE(CacheDisponivel());
    Abrir();
    ASSERT_TRUE(QFileInfo(ArquivoBanco()).isFile());
    auto lado = Lado();
    // SQLite keeps the statement's text from the table name onwards as it was written, so even a
    // change of spacing or column order in the schema makes this comparison fail.
    EXPECT_EQ(
        lado.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'consultas_cache'").getString(),
        "CREATE TABLE consultas_cache (id INTEGER PRIMARY KEY AUTOINCREMENT, tipo TEXT "
        "NOT NULL, chave TEXT NOT NULL, resposta TEXT NOT NULL, atualizado_em TEXT NOT "
        "NULL, UNIQUE(tipo, chave))");
    EXPECT_EQ(
        lado.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'idx_cache_tipo'").getString(),
        "CREATE INDEX idx_cache_tipo ON consultas_cache(tipo)");
}

// O cache guarda o trabalho do usuário: banco e pastas só do dono, qualquer que seja a umask.
class PermissoesDoCache : public CacheConsultas, public ::testing::WithParamInterface<mode_t> {};

TEST_P(PermissoesDoCache, BancoEPastasSoDoDono) {
    // The mask has to be in place before Gravar, which opens the cache and so creates the folders
    // and the file. A failed ASSERT inside Gravar only leaves that helper, so the old mask is
    // still put back on the next line.
    const mode_t anterior = ::umask(GetParam());
    Gravar(kInsumo, kChave, "r");
    ::umask(anterior);
    EXPECT_EQ(PerfilTemporario::Permissoes(ArquivoBanco()), 0600u);
    // Climbs from the cache folder to the profile root, leaving the root out. The root must be an
    // ancestor of PastaCache(); otherwise the loop would reach "/" and stay there.
    for (QString pasta = PastaCache(); pasta != FPerfil.Raiz();
         pasta = QFileInfo(pasta).absolutePath())
        EXPECT_EQ(PerfilTemporario::Permissoes(pasta), 0700u) << pasta.toStdString();
    EXPECT_EQ(Ler(kInsumo, kChave), "r");
}

// Neither mask yields private folders by itself: a directory requested with 0777 becomes 0755
// under 022 and stays 0777 under 0. The generated names, such as umask_0022, keep to the letters,
// digits and underscores GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Cache, PermissoesDoCache, ::testing::Values(022, 0), [](const auto& info) {
    char nome[16];
    std::snprintf(nome, sizeof nome, "umask_%04o", unsigned(info.param));
    return std::string(nome);
});

TEST_F(CacheConsultas, GravarDuasVezesDeixaUmaLinhaComASegundaRespostaEHorario) {
    Abrir();
    Gravar(kInsumo, kChave, R"({"pagina":1,"dados":["A"]})");
    auto lado = Lado();
    const int64_t idAntigo = lado.execAndGet("SELECT id FROM consultas_cache").getInt64();
    // Envelhece a primeira gravação para que o horário da segunda seja inconfundível.
    lado.exec("UPDATE consultas_cache SET atualizado_em = '2001-01-01 00:00:00'");

    // The one-second margin on each side absorbs the stored time's lack of fractions.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    Gravar(kInsumo, kChave, R"({"pagina":1,"dados":["B"]})");
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);

    EXPECT_EQ(Contar(lado), 1);
    EXPECT_EQ(Ler(kInsumo, kChave), R"({"pagina":1,"dados":["B"]})");
    SQLite::Statement linha(lado, "SELECT id, atualizado_em FROM consultas_cache");
    ASSERT_TRUE(linha.executeStep());
    // A larger id means the second write put in a new row instead of updating the old one in
    // place.
    EXPECT_GT(linha.getColumn(0).getInt64(), idAntigo);
    const QString horario = QString::fromStdString(linha.getColumn(1).getString());
    ASSERT_EQ(horario.size(), 19) << horario.toStdString();
    // The text carries no time zone and is parsed as local time, so it has to be compared with the
    // local clock used for antes and depois.
    const QDateTime gravado = QDateTime::fromString(horario, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(gravado.isValid()) << horario.toStdString();
    // Example: writing at 10:00:05.700 stores 10:00:05, and antes is 10:00:04.700. Dropping its
    // milliseconds gives 10:00:04.000, a lower limit with whole seconds like the stored value.
    EXPECT_GE(gravado, antes.addMSecs(-antes.time().msec()));
    EXPECT_LE(gravado, depois);
}

// Age plays no part in reading: an entry stamped 1999 is returned unchanged, with no expiry.
TEST_F(CacheConsultas, EntradaAntigaVoltaComoNova) {
    Abrir();
    Gravar(kInsumo, kChave, "velho");
    auto lado = Lado();
    lado.exec("UPDATE consultas_cache SET atualizado_em = '1999-12-31 23:59:59'");
    EXPECT_EQ(Ler(kInsumo, kChave), "velho");
}

struct ParDeChaves {
    // Becomes the suffix of the test name, so it must be unique in its list and hold only letters,
    // digits and underscores.
    const char* nome;
    QString tipoA, chaveA, tipoB, chaveB;
};

class ChavesDistintas : public CacheConsultas, public ::testing::WithParamInterface<ParDeChaves> {};

TEST_P(ChavesDistintas, SaoEntradasSeparadas) {
    const ParDeChaves& p = GetParam();
    Abrir();
    Gravar(p.tipoA, p.chaveA, "resposta A");
    // Reading B before it is written shows that A doesn't answer for it; reading A again after B
    // is written shows that B didn't replace it.
    EXPECT_EQ(Ler(p.tipoB, p.chaveB), "");
    Gravar(p.tipoB, p.chaveB, "resposta B");
    EXPECT_EQ(Ler(p.tipoA, p.chaveA), "resposta A");
    EXPECT_EQ(Ler(p.tipoB, p.chaveB), "resposta B");
    auto lado = Lado();
    EXPECT_EQ(Contar(lado), 2);
}

// The pairs differ only in type, in the case of the key, in a trailing space, or in the case of
// the type. SQLite's default comparison keeps all of these apart; a NOCASE or RTRIM collation
// would merge some pairs and leave one row instead of two.
INSTANTIATE_TEST_SUITE_P(
    Cache, ChavesDistintas,
    ::testing::Values(
        ParDeChaves{"tipos", kInsumo, QStringLiteral("k"), kComposicao, QStringLiteral("k")},
        ParDeChaves{"maiusculas", kInsumo, QStringLiteral("cimento|SP|2025-03-01|20|1"), kInsumo,
                    QStringLiteral("Cimento|SP|2025-03-01|20|1")},
        ParDeChaves{"espaco_final", kInsumo, QStringLiteral("k"), kInsumo, QStringLiteral("k ")},
        ParDeChaves{"tipo_minusculo", kInsumo, QStringLiteral("k"), QStringLiteral("insumo"),
                    QStringLiteral("k")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CacheConsultas, LeituraSemCacheAbertoNaoTocaODisco) {
    // Reading doesn't open the cache, unlike writing and clearing, so not even the folder appears.
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    EXPECT_FALSE(QFileInfo::exists(PastaCache()));
    EXPECT_FALSE(CacheDisponivel());
}

TEST_F(CacheConsultas, RespostaVaziaEhFalta) {
    Abrir();
    Gravar(kInsumo, kChave, "");
    // The row exists, as the count below shows, but the reader can't tell a stored empty answer
    // from a missing entry.
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    auto lado = Lado();
    EXPECT_EQ(Contar(lado), 1);
}

TEST_F(CacheConsultas, LimparApagaTudoEGravarSegueSemRecriarATabela) {
    Abrir();
    Gravar(kInsumo, kChave, "um");
    Gravar(kComposicao, kChave, "dois");
    auto lado = Lado();
    // Two writes into a new database give ids 1 and 2, so this is 2 and the row written after
    // clearing must get a larger id. A recreated table would start again at 1.
    const int64_t ultimoId = lado.execAndGet("SELECT MAX(id) FROM consultas_cache").getInt64();

    QString motivo = QStringLiteral("antigo");
    ASSERT_TRUE(LimparCache(motivo)) << motivo.toStdString();
    EXPECT_TRUE(motivo.isEmpty());
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    EXPECT_EQ(Ler(kComposicao, kChave), "");
    EXPECT_EQ(Contar(lado), 0);
    EXPECT_EQ(lado.execAndGet("SELECT COUNT(*) FROM sqlite_master").getInt(), 4)
        << "tabela, índice da chave única, índice do tipo e sqlite_sequence continuam";

    Gravar(kInsumo, kChave, "três");
    EXPECT_EQ(Ler(kInsumo, kChave), "três");
    // A sequência do AUTOINCREMENT continuou: a tabela não foi recriada.
    EXPECT_GT(lado.execAndGet("SELECT id FROM consultas_cache").getInt64(), ultimoId);
}

TEST_F(CacheConsultas, GravarELimparAbremOCacheSozinhos) {
    Gravar(kInsumo, kChave, "sem abrir antes");
    EXPECT_TRUE(CacheDisponivel());
    EXPECT_EQ(Ler(kInsumo, kChave), "sem abrir antes");
    FecharCache();
    EXPECT_FALSE(CacheDisponivel());
    // The entry is still on disk, but a closed cache answers with a miss.
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    QString motivo;
    ASSERT_TRUE(LimparCache(motivo)) << motivo.toStdString();
    EXPECT_TRUE(CacheDisponivel());
}

TEST_F(CacheConsultas, FecharEReabrirMantemAsEntradas) {
    Abrir();
    Gravar(kInsumo, kChave, "persistente");
    FecharCache();
    Abrir();
    EXPECT_EQ(Ler(kInsumo, kChave), "persistente");
}

// Um arquivo comum no lugar de uma pasta impede a criação (chmod não vale para root).
class PastaImpossivel : public CacheConsultas, public ::testing::WithParamInterface<bool> {};

TEST_P(PastaImpossivel, InformaOMotivoEGravarTentaDeNovo) {
    // True puts an ordinary file where the cache folder belongs, false puts it one level higher,
    // so both the last folder and its parent are tried as the point of failure.
    const QString bloqueada = GetParam() ? PastaCache() : QFileInfo(PastaCache()).path();
    PerfilTemporario::EscreverArquivo(bloqueada, "não sou pasta");
    ASSERT_TRUE(QFileInfo(bloqueada).isFile());
    const QString esperado = QStringLiteral("Não foi possível criar a pasta do cache.");

    QString motivo;
    EXPECT_FALSE(AbrirCache(motivo));
    EXPECT_EQ(motivo, esperado);
    EXPECT_FALSE(CacheDisponivel());
    EXPECT_EQ(Ler(kInsumo, kChave), "");

    // Cleared between calls so that the reason left by the previous one can't satisfy the next
    // comparison.
    motivo.clear();
    EXPECT_FALSE(GravarCache(kInsumo, kChave, "x", motivo));
    EXPECT_EQ(motivo, esperado);
    motivo.clear();
    EXPECT_FALSE(LimparCache(motivo));
    EXPECT_EQ(motivo, esperado);

    // Desfeito o impedimento, a próxima gravação abre o cache.
    ASSERT_TRUE(QFile::remove(bloqueada));
    // This works only if an earlier failed opening isn't remembered: each write on a closed cache
    // tries to open it again.
    Gravar(kInsumo, kChave, "x");
    EXPECT_TRUE(CacheDisponivel());
    EXPECT_EQ(Ler(kInsumo, kChave), "x");
}

INSTANTIATE_TEST_SUITE_P(Cache, PastaImpossivel, ::testing::Bool(), [](const auto& info) {
    return info.param ? "no_lugar_da_pasta" : "no_lugar_da_pasta_mae";
});

TEST_F(CacheConsultas, AbrirDuasVezesNaoExecutaNada) {
    Abrir();
    // Com outra conexão em transação exclusiva, qualquer comando falharia com "database is locked".
    auto lado = Lado();
    lado.exec("BEGIN EXCLUSIVE");
    QString motivo = QStringLiteral("antigo");
    EXPECT_TRUE(AbrirCache(motivo));
    EXPECT_TRUE(motivo.isEmpty());

    // Prova de que a trava pegaria: uma abertura de verdade falha.
    FecharCache();
    // Works only after FecharCache; with the cache still open, AbrirCache would return true again
    // without touching the locked file.
    EXPECT_FALSE(AbrirCache(motivo));
    EXPECT_EQ(motivo, QStringLiteral("database is locked"));
    lado.exec("ROLLBACK");
}

// Returns the bytes of a real database and leaves the cache closed, so that callers can overwrite
// the file. The first close makes the writes open the current test's file, and the second ends the
// connection before the bytes are read. Fifty answers of 3000 bytes give at least 150,000 bytes,
// enough for the tests that cut the file.
QByteArray BancoValidoComEntradas() {
    FecharCache();
    QString motivo;
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(GravarCache(kInsumo, QString::number(i), std::string(3000, 'x'), motivo))
            << motivo.toStdString();
    FecharCache();
    return PerfilTemporario::LerArquivo(ArquivoBanco());
}

QByteArray BytesAleatorios(int tamanho) {
    // The fixed seed produces the same bytes on every run, so a failure can be repeated.
    std::mt19937 gerador(12345);
    QByteArray bytes(tamanho, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(gerador() & 0xff);
    return bytes;
}

struct ArquivoDanificado {
    const char* nome;
    // A function instead of ready bytes, because the parameters are built before any test runs,
    // while BancoValidoComEntradas needs the profile of the running test. Only lambdas without
    // captures convert to this type.
    QByteArray (*conteudo)();
    const char* mensagem;
};

class BancoDanificado : public CacheConsultas,
                        public ::testing::WithParamInterface<ArquivoDanificado> {};

TEST_P(BancoDanificado, AbrirFalhaComAMensagemDoMotorENadaQuebra) {
    // Has to run before the file is written: some generators first create a valid database at this
    // same path, which the next line then replaces.
    const QByteArray conteudo = GetParam().conteudo();
    PerfilTemporario::EscreverArquivo(ArquivoBanco(), conteudo);

    const QString mensagem = QString::fromUtf8(GetParam().mensagem);
    QString motivo;
    EXPECT_FALSE(AbrirCache(motivo));
    EXPECT_EQ(motivo, mensagem);
    EXPECT_FALSE(CacheDisponivel());
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    motivo.clear();
    EXPECT_FALSE(GravarCache(kInsumo, kChave, "x", motivo));
    EXPECT_EQ(motivo, mensagem);
    motivo.clear();
    EXPECT_FALSE(LimparCache(motivo));
    // Opening and writing pass on the engine's own message, while clearing gives a Portuguese
    // explanation of the same damage.
    EXPECT_EQ(motivo, QStringLiteral("O arquivo do cache está danificado."));
    FecharCache();
    // O arquivo do usuário fica como estava.
    EXPECT_EQ(PerfilTemporario::LerArquivo(ArquivoBanco()), conteudo);
}

// An SQLite file starts with a 16-byte signature. The first 60 bytes keep it, along with a page
// count the short file no longer meets, hence "malformed"; the other three contents lack the
// signature, hence "not a database".
INSTANTIATE_TEST_SUITE_P(
    Cache, BancoDanificado,
    ::testing::Values(ArquivoDanificado{"bytes_aleatorios", [] { return BytesAleatorios(8192); },
                                        "file is not a database"},
                      ArquivoDanificado{"texto",
                                        [] { return QByteArray("isto não é um banco de dados\n"); },
                                        "file is not a database"},
                      ArquivoDanificado{"truncado_no_cabecalho",
                                        [] { return BancoValidoComEntradas().left(60); },
                                        "database disk image is malformed"},
                      ArquivoDanificado{"cabecalho_destruido",
                                        [] {
                                            QByteArray b = BancoValidoComEntradas();
                                            // Swaps the 100-byte SQLite header for the same number
                                            // of bytes, so the size and the rest of the file stay
                                            // as they were.
                                            b.replace(0, 100, BytesAleatorios(100));
                                            return b;
                                        },
                                        "file is not a database"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CacheConsultas, BancoTruncadoNoMeioNaoQuebra) {
    const QByteArray inteiro = BancoValidoComEntradas();
    // Guarantees that the half kept below is still larger than 16,384 bytes, so the cut falls in
    // the middle of the data and not in the header.
    ASSERT_GT(inteiro.size(), 8 * 4096);
    const QByteArray metade = inteiro.left(inteiro.size() / 2);
    PerfilTemporario::EscreverArquivo(ArquivoBanco(), metade);
    // O cabeçalho promete páginas que o arquivo não tem: o SQLite recusa o banco já na abertura.
    // O cache fica fora (cada busca vai ao serviço), nada velho nem pela metade é lido, e o
    // arquivo do usuário não é sobrescrito.
    QString motivo;
    EXPECT_FALSE(AbrirCache(motivo));
    EXPECT_EQ(motivo, QStringLiteral("database disk image is malformed"));
    EXPECT_FALSE(CacheDisponivel());
    // These are the 50 keys written by BancoValidoComEntradas. Entries whose bytes survive in the
    // kept half must be missed as well.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Ler(kInsumo, QString::number(i)), "") << i;
    EXPECT_FALSE(GravarCache(kInsumo, kChave, "x", motivo));
    EXPECT_EQ(motivo, QStringLiteral("database disk image is malformed"));
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    EXPECT_FALSE(LimparCache(motivo));
    EXPECT_EQ(motivo, QStringLiteral("O arquivo do cache está danificado."));
    EXPECT_FALSE(CacheDisponivel());
    FecharCache();
    EXPECT_EQ(PerfilTemporario::LerArquivo(ArquivoBanco()), metade);
}

TEST_F(CacheConsultas, PastaNoLugarDoArquivoFalhaComAMensagemDoMotor) {
    // mkpath also creates the cache folder above it, so the failure comes from opening the
    // database and not from the folder step, which has a message of its own.
    ASSERT_TRUE(QDir().mkpath(ArquivoBanco()));
    QString motivo;
    EXPECT_FALSE(AbrirCache(motivo));
    EXPECT_EQ(motivo, QStringLiteral("unable to open database file"));
    EXPECT_FALSE(CacheDisponivel());
}

TEST_F(CacheConsultas, BancoTravadoPorOutraConexaoRecusaAGravacaoSemCorromper) {
    Abrir();
    Gravar(kInsumo, QStringLiteral("antes"), "resposta antiga");
    auto lado = Lado();
    // BEGIN IMMEDIATE reserves writing for this connection but still lets others read, so the
    // refused writes and the successful read below can happen under the same lock.
    lado.exec("BEGIN IMMEDIATE");
    lado.exec("INSERT INTO consultas_cache (tipo, chave, resposta, atualizado_em) VALUES "
              "('INSUMO', 'da outra', 'r', '2025-01-01 00:00:00')");

    QString motivo;
    EXPECT_FALSE(GravarCache(kInsumo, kChave, "nova", motivo));
    EXPECT_EQ(motivo, QStringLiteral("database is locked"));
    motivo.clear();
    EXPECT_FALSE(LimparCache(motivo));
    EXPECT_EQ(motivo, QStringLiteral("O cache está em uso por outro programa."));
    // A lock is treated as temporary: the refused operations leave the connection open, unlike a
    // damaged file, which makes the cache unavailable.
    EXPECT_TRUE(CacheDisponivel());
    // Ler ainda é possível enquanto a outra só reservou a escrita.
    EXPECT_EQ(Ler(kInsumo, QStringLiteral("antes")), "resposta antiga");

    // The commit needs every reader to have let go of the file, so it would throw if Ler had left
    // its query unfinished.
    lado.exec("COMMIT");
    EXPECT_EQ(lado.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // The two rows are "antes" and "da outra": the refused write added nothing and the refused
    // clearing removed nothing.
    EXPECT_EQ(Contar(lado), 2);
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    EXPECT_EQ(Ler(kInsumo, QStringLiteral("da outra")), "r");
    // Solta a trava, tudo volta a funcionar na mesma conexão.
    Gravar(kInsumo, kChave, "nova");
    EXPECT_EQ(Ler(kInsumo, kChave), "nova");
}

// Desvia o stderr do processo para um arquivo enquanto vive.
class CapturaStderr {
public:
    CapturaStderr() {
        FArquivo.open();
        // Sends anything still buffered to the real stderr before descriptor 2 changes target.
        std::fflush(stderr);
        // Keeps a second handle to the real stderr for Restaurar. Switching the descriptor itself
        // also catches output that doesn't go through the C stream.
        FAntigo = ::dup(2);
        ::dup2(FArquivo.handle(), 2);
    }
    ~CapturaStderr() { Restaurar(); }
    // Ends the capture: stderr is flushed and given back before the file is read, so later output
    // is no longer collected.
    QByteArray Texto() {
        Restaurar();
        // The duplicated descriptor shares its file position with FArquivo, so after the writes
        // the position is at the end and reading without this would return nothing.
        FArquivo.seek(0);
        return FArquivo.readAll();
    }

private:
    void Restaurar() {
        // A value of -1 means stderr has already been given back, so the destructor does nothing
        // after Texto() and the saved descriptor is closed once.
        if (FAntigo < 0)
            return;
        std::fflush(stderr);
        ::dup2(FAntigo, 2);
        ::close(FAntigo);
        FAntigo = -1;
    }
    QTemporaryFile FArquivo;
    int FAntigo = -1;
};

TEST_F(CacheConsultas, LimparQueFalhaExplicaEmPortuguesComOTextoDoMotorSoNoStderr) {
    Abrir();
    Gravar(kInsumo, kChave, "r");
    auto lado = Lado();
    // An exclusive lock makes the clearing fail at once or after any wait, so both outputs can be
    // compared: the Portuguese reason for the user and the engine's text on stderr.
    lado.exec("BEGIN EXCLUSIVE");
    QString motivo;
    CapturaStderr stderrDoProcesso;
    EXPECT_FALSE(LimparCache(motivo));
    const QByteArray tecnico = stderrDoProcesso.Texto();
    EXPECT_EQ(motivo, QStringLiteral("O cache está em uso por outro programa."));
    EXPECT_TRUE(tecnico.contains("database is locked")) << tecnico.toStdString();
    lado.exec("ROLLBACK");
    EXPECT_EQ(Ler(kInsumo, kChave), "r");

    // Danificado antes de abrir: a abertura dentro da limpeza também fala português.
    FecharCache();
    PerfilTemporario::EscreverArquivo(ArquivoBanco(), "isto não é um banco de dados\n");
    // The first capture is still alive, but Texto() already restored descriptor 2, so this one
    // saves the real stderr and not the first temporary file.
    CapturaStderr outra;
    EXPECT_FALSE(LimparCache(motivo));
    EXPECT_EQ(motivo, QStringLiteral("O arquivo do cache está danificado."));
    EXPECT_TRUE(outra.Texto().contains("file is not a database"));
}

TEST_F(CacheConsultas, TravaExclusivaViraFaltaNaLeitura) {
    Abrir();
    Gravar(kInsumo, kChave, "r");
    auto lado = Lado();
    lado.exec("BEGIN EXCLUSIVE");
    // Unlike BEGIN IMMEDIATE, the exclusive lock blocks readers too. The failed query becomes a
    // plain miss, and the entry is found again after the rollback without reopening the cache.
    EXPECT_EQ(Ler(kInsumo, kChave), "");
    lado.exec("ROLLBACK");
    EXPECT_EQ(Ler(kInsumo, kChave), "r");
}

struct TextoEstranho {
    const char* nome;
    QString chave;
    std::string resposta;
};

class TextosSaoDados : public CacheConsultas,
                       public ::testing::WithParamInterface<TextoEstranho> {};

TEST_P(TextosSaoDados, VoltamExatamenteEAcabecaNaoMuda) {
    const TextoEstranho& p = GetParam();
    Abrir();
    Gravar(kInsumo, QStringLiteral("vizinha"), "da vizinha");
    // The neighbour is already stored, so a query assembled by joining text would find it with the
    // key ' OR '1'='1 and return its answer. The miss shows that the key is compared as plain
    // data.
    EXPECT_EQ(Ler(kInsumo, p.chave), "");
    Gravar(kInsumo, p.chave, p.resposta);
    EXPECT_EQ(Ler(kInsumo, p.chave), p.resposta);
    EXPECT_EQ(Ler(kInsumo, QStringLiteral("vizinha")), "da vizinha");
    auto lado = Lado();
    EXPECT_EQ(Contar(lado), 2);
    // Looks at the stored key through the second connection, so a change made when writing and
    // undone when reading would still be noticed.
    SQLite::Statement guardada(lado, "SELECT chave FROM consultas_cache WHERE chave <> 'vizinha'");
    ASSERT_TRUE(guardada.executeStep());
    EXPECT_EQ(guardada.getColumn(0).getString(), p.chave.toStdString());
}

// The zero-byte case gives the length 3 explicitly, because a std::string built from the bare
// literal would stop at the zero and hold just "c". The last case stores 3 × 1024 × 1024 =
// 3,145,728 bytes, far more than one database page.
INSTANTIATE_TEST_SUITE_P(
    Cache, TextosSaoDados,
    ::testing::Values(
        TextoEstranho{"aspas", QStringLiteral("tubo 1/2\" 'soldável'"),
                      R"({"descricao":"TUBO PVC 1/2\" 'SOLDÁVEL'"})"},
        TextoEstranho{"acentos", QStringLiteral("argamassa ação çã é ü 日本"),
                      "{\"descricao\":\"ARGAMASSA DE CIMENTO E AREIA, TRAÇO 1:3 — São João\"}"},
        TextoEstranho{"injecao_drop", QStringLiteral("x'); DROP TABLE consultas_cache; --"),
                      "'); DELETE FROM consultas_cache; --"},
        TextoEstranho{"injecao_or", QStringLiteral("' OR '1'='1"), "' OR 1=1 --"},
        TextoEstranho{"parametro_no_texto", QStringLiteral(":chave"), ":resposta"},
        TextoEstranho{"curingas", QStringLiteral("%_*?"), "%"},
        TextoEstranho{"nulo_no_meio", QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                      std::string("c\0d", 3)},
        TextoEstranho{"resposta_grande", QStringLiteral("grande"),
                      std::string(3 * 1024 * 1024, 'g')}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace velquin
