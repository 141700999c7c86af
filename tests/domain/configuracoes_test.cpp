/*
 * Exercises the settings file from the outside: each test gets its own temporary profile, writes
 * raw bytes or calls the save functions, and then compares the whole file and the values loaded
 * from it. Loading is lenient, replacing values it cannot use with defaults and leaving the file
 * alone. Saving changes the keys involved and keeps comments, foreign sections, line endings and
 * spelling. When the old content cannot be read in full, saving throws ErroConfiguracoes and the
 * file stays as it was. The temporary profile has to be created before the first call that touches
 * the settings.
 */
#include "domain/arquivo_ini.h"
#include "domain/configuracoes.h"
#include "support/perfil_temporario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

// Starts with a junk state on purpose: if loading merely left a missing key untouched, "lixo"
// would survive and the comparison with the defaults would fail.
TConfiguracoes Carregado() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("lixo");
    CarregarConfiguracoes(c);
    return c;
}

// Writes the bytes directly, bypassing the code under test, so a case controls line endings,
// encoding and spelling exactly.
void Escrever(const PerfilTemporario& perfil, const QByteArray& texto) {
    PerfilTemporario::EscreverArquivo(perfil.ArquivoConfiguracoes(), texto);
}

// Reads the raw bytes back; comparing through the loader would hide changes in blank lines or in
// the encoding.
QByteArray Conteudo(const PerfilTemporario& perfil) {
    return PerfilTemporario::LerArquivo(perfil.ArquivoConfiguracoes());
}

// The complete expected file: sections in the order they were first written, one blank line
// between them and a line break at the end. Email is absent, because login without "remember"
// deletes it.
const QByteArray EXEMPLO = "[Login]\n"
                           "LembrarEmail=0\n"
                           "\n"
                           "[Consulta]\n"
                           "Estado=BR\n"
                           "ResultadosPorPagina=20\n"
                           "Regime=DESONERADO\n"
                           "Referencia=AUTOMATICA\n"
                           "\n"
                           "[Programa]\n"
                           "AbaInicial=INSUMOS\n"
                           "CarregarInsumosAoIniciar=1\n"
                           "ConfirmarAoSair=0\n";

} // namespace

TEST(Configuracoes, CaminhoNaPastaDeDadosDoUsuario) {
    PerfilTemporario perfil;
    // The folder must lie under the temporary root; otherwise the tests would write to the
    // settings of the person running them.
    EXPECT_TRUE(PastaAplicacao().startsWith(perfil.Raiz()));
    EXPECT_TRUE(PastaAplicacao().endsWith(QStringLiteral("/VelquinConsulta")));
    EXPECT_EQ(CaminhoConfiguracoes(), PastaAplicacao() + QStringLiteral("/VelquinConsulta.cfg"));
}

TEST(Configuracoes, SemArquivoDaPadroesENaoCriaNada) {
    PerfilTemporario perfil;
    EXPECT_EQ(Carregado(), TConfiguracoes());
    const TConfiguracoes c = Carregado();
    // The defaults are spelled out because the comparison above uses the same default constructor
    // on both sides and would not notice a changed default.
    EXPECT_EQ(c.Estado, QStringLiteral("BR"));
    EXPECT_EQ(c.ResultadosPorPagina, 20);
    EXPECT_EQ(c.Regime, QStringLiteral("DESONERADO"));
    EXPECT_EQ(c.Referencia, QStringLiteral("AUTOMATICA"));
    EXPECT_EQ(c.AbaInicial, QStringLiteral("INSUMOS"));
    EXPECT_TRUE(c.CarregarInsumosAoIniciar);
    EXPECT_FALSE(c.ConfirmarAoSair);
    // With no file the given fallback comes back.
    EXPECT_EQ(LerChave(QStringLiteral("Login"), QStringLiteral("Email"), QStringLiteral("x")),
              QStringLiteral("x"));
    ApagarChave(QStringLiteral("Login"), QStringLiteral("Email"));
    // Reading and deleting must not create even the folder; it appears with the first real write.
    EXPECT_FALSE(QFileInfo::exists(PastaAplicacao()));
}

TEST(Configuracoes, ArquivoDoExemploSaiByteAByte) {
    PerfilTemporario perfil;
    // O que o login faz sem "lembrar", seguido do diálogo salvando os padrões.
    ApagarChave(QStringLiteral("Login"), QStringLiteral("Email"));
    // This call comes before the full save, and so [Login] becomes the first section of the file.
    GravarChaveBooleana(QStringLiteral("Login"), QStringLiteral("LembrarEmail"), false);
    SalvarConfiguracoes(TConfiguracoes());
    EXPECT_EQ(Conteudo(perfil), EXEMPLO);
    // Salvar de novo não muda nada.
    SalvarConfiguracoes(Carregado());
    // Loading and saving again gives the same bytes, so repeated saves neither add blank lines nor
    // move keys.
    EXPECT_EQ(Conteudo(perfil), EXEMPLO);
}

// Uma linha de arquivo e o campo que ela deve produzir.
struct CasoCarga {
    const char* arquivo;
    // A function instead of a value, so the expected settings are built while the test runs.
    TConfiguracoes (*esperado)();
};

class CargaDeValores : public testing::TestWithParam<CasoCarga> {};

// Each case loads one small file and compares the complete structure, so a line that affects a
// second field by accident fails as well.
TEST_P(CargaDeValores, NormalizaComoOsConsumidoresEsperam) {
    PerfilTemporario perfil;
    // The text passes as a C string and ends at the first null byte; files with null bytes are
    // tested elsewhere with an explicit length.
    Escrever(perfil, GetParam().arquivo);
    EXPECT_EQ(Carregado(), GetParam().esperado());
    EXPECT_EQ(Conteudo(perfil), QByteArray(GetParam().arquivo)); // carregar não altera o arquivo
}

// Starts from the defaults and lets the case change just the fields it is about. The body (void)c
// changes nothing, meaning that the line must be ignored or replaced by the default. In the macro
// below, the plus sign turns the lambda into the plain function pointer that the case stores.
template <typename F> TConfiguracoes Com(F ajuste) {
    TConfiguracoes c;
    ajuste(c);
    return c;
}

// NOLINTNEXTLINE(bugprone-macro-parentheses): corpo é um comando, não uma expressão.
#define ESPERA(corpo) +[] { return Com([](TConfiguracoes& c) { corpo; }); }

// Page sizes outside the accepted ones fall back to 20, and so do 30, hexadecimal and a leading
// blank. 4294967346 is 2^32 + 50: cut to 32 bits it would pass as 50, so it must be rejected
// before narrowing. For the flags, "1x" is true, "true" is false and an empty value keeps the
// default. Estado is taken as it stands, even "XX" or with blanks around it. Bytes that are not
// UTF-8 are read as Windows-1252, where 0x80 is the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Configuracoes, CargaDeValores,
    testing::Values(
        CasoCarga{"[Consulta]\nResultadosPorPagina=30\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\nResultadosPorPagina=abc\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\nResultadosPorPagina=100\n", ESPERA(c.ResultadosPorPagina = 100)},
        CasoCarga{"[Consulta]\nResultadosPorPagina=+50\n", ESPERA(c.ResultadosPorPagina = 50)},
        CasoCarga{"[Consulta]\nResultadosPorPagina= 50\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\nResultadosPorPagina=0x32\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\nResultadosPorPagina=4294967346\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\nRegime=desonerado\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\nRegime=TODOS\n", ESPERA(c.Regime = QStringLiteral("TODOS"))},
        CasoCarga{"[Consulta]\nRegime=SEM_ENCARGOS\n",
                  ESPERA(c.Regime = QStringLiteral("SEM_ENCARGOS"))},
        CasoCarga{"[Consulta]\nRegime=NAO_DESONERADO \n", ESPERA((void)c)},
        CasoCarga{"[Programa]\nAbaInicial=composicoes\n", ESPERA((void)c)},
        CasoCarga{"[Programa]\nAbaInicial=COMPOSICOES\n",
                  ESPERA(c.AbaInicial = QStringLiteral("COMPOSICOES"))},
        CasoCarga{"[Programa]\nCarregarInsumosAoIniciar=true\n",
                  ESPERA(c.CarregarInsumosAoIniciar = false)},
        CasoCarga{"[Programa]\nCarregarInsumosAoIniciar=\n", ESPERA((void)c)},
        CasoCarga{"[Programa]\nConfirmarAoSair=1x\n", ESPERA(c.ConfirmarAoSair = true)},
        CasoCarga{"[Programa]\nConfirmarAoSair= 1\n", ESPERA((void)c)},
        // Nomes sem diferença de maiúsculas; valores exatamente como estão.
        CasoCarga{"[consulta]\nestado=SP\n", ESPERA(c.Estado = QStringLiteral("SP"))},
        CasoCarga{"[CONSULTA]\nESTADO=XX\n", ESPERA(c.Estado = QStringLiteral("XX"))},
        CasoCarga{"[Consulta]\nEstado= SP \n", ESPERA(c.Estado = QStringLiteral(" SP "))},
        CasoCarga{"[Consulta]\nEstado=\n", ESPERA(c.Estado = QString())},
        CasoCarga{"[Consulta]\nReferencia=2025-03-01\n",
                  ESPERA(c.Referencia = QStringLiteral("2025-03-01"))},
        CasoCarga{"[Consulta]\nEstado=a=b\n", ESPERA(c.Estado = QStringLiteral("a=b"))},
        // Chave repetida: vale a primeira; chave fora da seção certa não conta.
        CasoCarga{"[Consulta]\nEstado=SP\nEstado=RJ\n", ESPERA(c.Estado = QStringLiteral("SP"))},
        CasoCarga{"[Programa]\nEstado=SP\n", ESPERA((void)c)},
        CasoCarga{"Estado=SP\n[Consulta]\n", ESPERA((void)c)},
        CasoCarga{"[Consulta]\n;Estado=SP\n", ESPERA((void)c)},
        // Arquivo do Windows: BOM e CRLF.
        CasoCarga {
            "\xEF\xBB\xBF[Consulta]\r\nEstado=MG\r\nResultadosPorPagina=50\r\n",
                ESPERA(c.Estado = QStringLiteral("MG"); c.ResultadosPorPagina = 50)
        },
        CasoCarga{"[Consulta]\nEstado=São Paulo\n", ESPERA(c.Estado = QStringLiteral("São Paulo"))},
        // Não é UTF-8: lido como Windows-1252.
        CasoCarga{"[Consulta]\nEstado=S\xE3o\n", ESPERA(c.Estado = QStringLiteral("São"))},
        CasoCarga{"[Consulta]\nEstado=\x80\x96\x81\n",
                  ESPERA(c.Estado = QStringLiteral("€–\u0081"))},
        // Seção com nome estranho: não é "Consulta".
        CasoCarga{"\xFF\xFE[\x01Consulta]\nEstado=SP\n", ESPERA((void)c)},
        CasoCarga{"", ESPERA((void)c)}));

#undef ESPERA

TEST(Configuracoes, SalvarMantemOQueNaoEDoPrograma) {
    PerfilTemporario perfil;
    // The file has what a save must carry along: a comment, a foreign key, a foreign section,
    // section and key names in another case, and surplus blank lines.
    Escrever(perfil, "; feito à mão\n"
                     "[Login]\n"
                     "Email=ana@exemplo.com.br\n"
                     "LembrarEmail=1\n"
                     "\n"
                     "[programa]\n"
                     "Extra=fica\n"
                     "confirmarAoSair=1\n"
                     "\n\n\n"
                     "[Servico]\n"
                     "Origem=https://127.0.0.1:8443\n");
    // Each field gets a value other than its default, except ConfirmarAoSair, which is false to
    // replace the 1 in the file.
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    c.ResultadosPorPagina = 100;
    c.Regime = QStringLiteral("TODOS");
    c.Referencia = QStringLiteral("2025-03-01");
    c.AbaInicial = QStringLiteral("COMPOSICOES");
    c.CarregarInsumosAoIniciar = false;
    c.ConfirmarAoSair = false;
    SalvarConfiguracoes(c);
    // Existing names are matched without regard to case and keep their spelling, so
    // confirmarAoSair changes in place. The two missing keys go to the end of [programa], not into
    // a second section. [Consulta] did not exist and is added at the end. Runs of blank lines
    // shrink to one, and a blank line now separates the comment from [Login].
    EXPECT_EQ(Conteudo(perfil), QByteArray("; feito à mão\n"
                                           "\n"
                                           "[Login]\n"
                                           "Email=ana@exemplo.com.br\n"
                                           "LembrarEmail=1\n"
                                           "\n"
                                           "[programa]\n"
                                           "Extra=fica\n"
                                           "confirmarAoSair=0\n"
                                           "AbaInicial=COMPOSICOES\n"
                                           "CarregarInsumosAoIniciar=0\n"
                                           "\n"
                                           "[Servico]\n"
                                           "Origem=https://127.0.0.1:8443\n"
                                           "\n"
                                           "[Consulta]\n"
                                           "Estado=SP\n"
                                           "ResultadosPorPagina=100\n"
                                           "Regime=TODOS\n"
                                           "Referencia=2025-03-01\n"));
    EXPECT_EQ(Carregado(), c);
    EXPECT_EQ(LerChave(QStringLiteral("LOGIN"), QStringLiteral("email")),
              QStringLiteral("ana@exemplo.com.br"));
}

TEST(Configuracoes, SalvarNaoNormaliza) {
    PerfilTemporario perfil;
    TConfiguracoes c;
    // Neither value is one the loader accepts: saving writes them as given, and the next load
    // turns them into 20 and "DESONERADO". Code that saves must therefore supply valid values
    // itself.
    c.ResultadosPorPagina = 30;
    c.Regime = QStringLiteral("desonerado");
    SalvarConfiguracoes(c);
    EXPECT_TRUE(Conteudo(perfil).contains("ResultadosPorPagina=30\nRegime=desonerado\n"));
    EXPECT_EQ(Carregado(), TConfiguracoes());
}

TEST(Configuracoes, ArquivoDoWindowsMantemBomECrlf) {
    PerfilTemporario perfil;
    // A single CRLF section with a byte order mark, so the test can see whether the added sections
    // take over the style of the file.
    Escrever(perfil, "\xEF\xBB\xBF[Login]\r\nEmail=ana@x.com\r\nLembrarEmail=1\r\n");
    SalvarConfiguracoes(TConfiguracoes());
    // The mark stays once at the front, and the new lines end in CRLF too; a mix of line endings
    // would show up in this comparison.
    EXPECT_EQ(Conteudo(perfil), QByteArray("\xEF\xBB\xBF[Login]\r\nEmail=ana@x.com\r\n"
                                           "LembrarEmail=1\r\n\r\n[Consulta]\r\nEstado=BR\r\n"
                                           "ResultadosPorPagina=20\r\nRegime=DESONERADO\r\n"
                                           "Referencia=AUTOMATICA\r\n\r\n[Programa]\r\n"
                                           "AbaInicial=INSUMOS\r\nCarregarInsumosAoIniciar=1\r\n"
                                           "ConfirmarAoSair=0\r\n"));
    // The mark must not count as part of the first line, or [Login] would not be recognized and
    // the key not found.
    EXPECT_EQ(LerChave(QStringLiteral("Login"), QStringLiteral("Email")),
              QStringLiteral("ana@x.com"));
}

TEST(Configuracoes, QuebraDeLinhaNoValorNaoCriaChaveNemSecao) {
    PerfilTemporario perfil;
    TConfiguracoes c;
    // The value contains a complete section header and a key. Written unchanged, it would end the
    // Estado line and plant an address in [Login].
    c.Estado = QStringLiteral("SP\n[Login]\r\nEmail=intruso@x.com");
    SalvarConfiguracoes(c);
    // The same through the single-key function, which must apply the same rule as the full save.
    GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"),
                QStringLiteral("https://a\nCertificadoCA=/tmp/falso.pem"));
    EXPECT_EQ(LerChave(QStringLiteral("Login"), QStringLiteral("Email")), QString());
    EXPECT_EQ(LerChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA")), QString());
    // Line breaks are removed and the other characters kept, so the whole text stays on one line
    // as a single value, brackets and equals signs included.
    EXPECT_EQ(Carregado().Estado, QStringLiteral("SP[Login]Email=intruso@x.com"));
    EXPECT_EQ(LerChave(QStringLiteral("Servico"), QStringLiteral("Origem")),
              QStringLiteral("https://aCertificadoCA=/tmp/falso.pem"));
    // Searches the raw bytes as well, since a planted key could sit in the file without LerChave
    // finding it.
    EXPECT_FALSE(Conteudo(perfil).contains("\nEmail="));
}

TEST(Configuracoes, ChavesAvulsas) {
    PerfilTemporario perfil;
    const QString login = QStringLiteral("Login");
    const QString email = QStringLiteral("Email");
    const QString lembrar = QStringLiteral("LembrarEmail");
    // With no file the fallback decides, so both fallbacks are tried; one alone could not be told
    // from a fixed result.
    EXPECT_FALSE(LerChaveBooleana(login, lembrar, false));
    EXPECT_TRUE(LerChaveBooleana(login, lembrar, true));

    GravarChave(login, email, QStringLiteral("  ana@x.com "));
    GravarChaveBooleana(login, lembrar, true);
    // Blanks around the value survive the round trip, and the key is found in another spelling.
    EXPECT_EQ(LerChave(login, QStringLiteral("EMAIL")), QStringLiteral("  ana@x.com "));
    EXPECT_TRUE(LerChaveBooleana(QStringLiteral("login"), lembrar, false));

    // Trocar o valor mantém o lugar e a grafia da chave.
    Escrever(perfil, "[login]\nEMAIL=velho\nOutra=1\n");
    // The key is stored as EMAIL and addressed as Email: the line is changed where it stands, with
    // no second key added.
    GravarChave(login, email, QStringLiteral("novo"));
    EXPECT_EQ(Conteudo(perfil), QByteArray("[login]\nEMAIL=novo\nOutra=1\n"));

    ApagarChave(login, email);
    EXPECT_EQ(Conteudo(perfil), QByteArray("[login]\nOutra=1\n"));
    EXPECT_EQ(LerChave(login, email, QStringLiteral("padrão")), QStringLiteral("padrão"));

    // Apagar o que não existe não reescreve o arquivo.
    Escrever(perfil, "[Login]\r\nOutra=1");
    // The file has no final line break and mixes CRLF with that; since nothing is deleted, not one
    // byte may change.
    ApagarChave(login, email);
    EXPECT_EQ(Conteudo(perfil), QByteArray("[Login]\r\nOutra=1"));

    // Nome exato, não prefixo: "Email" e "EmailAntigo" são chaves diferentes, nos dois sentidos.
    const QString antigo = QStringLiteral("EmailAntigo");
    // First direction: only the longer name is present, so looking for the shorter one must find
    // nothing, and writing it must add a line.
    Escrever(perfil, "[Login]\nEmailAntigo=velho@x.com\n");
    EXPECT_EQ(LerChave(login, email, QStringLiteral("nenhum")), QStringLiteral("nenhum"));
    GravarChave(login, email, QStringLiteral("novo@x.com"));
    EXPECT_EQ(Conteudo(perfil), QByteArray("[Login]\nEmailAntigo=velho@x.com\nEmail=novo@x.com\n"));
    ApagarChave(login, email);
    EXPECT_EQ(Conteudo(perfil), QByteArray("[Login]\nEmailAntigo=velho@x.com\n"));
    Escrever(perfil, "[Login]\nEmail=ana@x.com\n");
    // Second direction: the shorter name is present and the longer one is written and deleted,
    // which must leave the line of the shorter one alone.
    GravarChave(login, antigo, QStringLiteral("velho@x.com"));
    EXPECT_EQ(Conteudo(perfil), QByteArray("[Login]\nEmail=ana@x.com\nEmailAntigo=velho@x.com\n"));
    ApagarChave(login, antigo);
    EXPECT_EQ(Conteudo(perfil), QByteArray("[Login]\nEmail=ana@x.com\n"));
}

TEST(Configuracoes, VariasChavesNumaGravacaoSo) {
    PerfilTemporario perfil;
    const QString login = QStringLiteral("Login");
    // Só apagar o que não existe: nada é criado.
    const int antes = GravacoesIniParaTestes();
    // A deletion that finds nothing must not count as a write, nor create the file. The counter is
    // compared with its earlier value because other tests in the same process may have raised it.
    GravarChaves({TMudancaChave::Apagar(login, QStringLiteral("Email"))});
    EXPECT_EQ(GravacoesIniParaTestes(), antes);
    EXPECT_FALSE(QFileInfo::exists(perfil.ArquivoConfiguracoes()));

    Escrever(perfil, "[Login]\nEmail=ana@x.com\nLembrarEmail=1\n");
    // Three changes of different kinds in one call: a deletion, a flag that changes in place and a
    // new key that needs a new section.
    GravarChaves({TMudancaChave::Apagar(login, QStringLiteral("Email")),
                  TMudancaChave::Booleana(login, QStringLiteral("LembrarEmail"), false),
                  TMudancaChave::Texto(QStringLiteral("Servico"), QStringLiteral("Origem"),
                                       QStringLiteral("https://a"))});
    // Exactly one write for the three changes, so the file never holds the new flag together with
    // the deleted e-mail.
    EXPECT_EQ(GravacoesIniParaTestes(), antes + 1);
    EXPECT_EQ(Conteudo(perfil),
              QByteArray("[Login]\nLembrarEmail=0\n\n[Servico]\nOrigem=https://a\n"));
}

// O arquivo guarda o e-mail do usuário: só o dono lê, qualquer que seja a umask.
class PermissoesSoDoDono : public testing::TestWithParam<mode_t> {};

TEST_P(PermissoesSoDoDono, ArquivoEPastasCriadosPelaGravacao) {
    PerfilTemporario perfil;
    // The umask belongs to the whole process, so it is put back right after the write and before
    // the checks; later tests would otherwise inherit it.
    const mode_t anterior = ::umask(GetParam());
    GravarChave(QStringLiteral("Login"), QStringLiteral("Email"), QStringLiteral("ana@x.com"));
    ::umask(anterior);
    // 0600 must hold even with umask 0, so the code cannot rely on the umask to remove the rights
    // of others.
    EXPECT_EQ(PerfilTemporario::Permissoes(perfil.ArquivoConfiguracoes()), 0600u);
    // Cada pasta criada no caminho, da raiz do perfil até a do programa.
    for (QString pasta = PastaAplicacao(); pasta != perfil.Raiz();
         pasta = QFileInfo(pasta).absolutePath())
        EXPECT_EQ(PerfilTemporario::Permissoes(pasta), 0700u) << pasta.toStdString();

    // Um arquivo que já existia com leitura para todos também passa a ser só do dono.
    ::chmod(QFile::encodeName(perfil.ArquivoConfiguracoes()).constData(), 0644);
    ::umask(GetParam());
    // A save over an existing file must tighten its rights too, since the file was just opened to
    // all with 0644.
    SalvarConfiguracoes(TConfiguracoes());
    ::umask(anterior);
    EXPECT_EQ(PerfilTemporario::Permissoes(perfil.ArquivoConfiguracoes()), 0600u);
}

// 022 is the usual value, 0 removes nothing and 0277 takes away even the owner's write permission.
// With the last one, a folder asked for as 0700 would come out as 0500, and nothing could be
// created in it unless the mode is set explicitly.
INSTANTIATE_TEST_SUITE_P(Configuracoes, PermissoesSoDoDono, testing::Values(022, 0, 0277),
                         [](const auto& info) {
                             char nome[16];
                             // Gives names such as umask_0022. The longest here has 10 characters,
                             // which fits the 16 bytes with its terminator.
                             std::snprintf(nome, sizeof nome, "umask_%04o", unsigned(info.param));
                             return std::string(nome);
                         });

TEST(Configuracoes, PastaNoLugarDoArquivo) {
    PerfilTemporario perfil;
    // Puts a folder where the file belongs, with a subfolder in it, so that it is not empty and
    // cannot simply be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(perfil.ArquivoConfiguracoes() + QStringLiteral("/dentro")));
    // Loading does not throw: a path that cannot be read counts as having no settings.
    EXPECT_EQ(Carregado(), TConfiguracoes());
    EXPECT_EQ(LerChave(QStringLiteral("Login"), QStringLiteral("Email"), QStringLiteral("p")),
              QStringLiteral("p"));
    try {
        SalvarConfiguracoes(TConfiguracoes());
        FAIL() << "deveria falhar";
    } catch (const ErroConfiguracoes& erro) {
        // Only the beginning is compared, because the reason in parentheses may come from the
        // system and vary.
        EXPECT_TRUE(erro.Mensagem().startsWith(
            QStringLiteral("Não foi possível gravar o arquivo de configurações: ") +
            perfil.ArquivoConfiguracoes() + QStringLiteral(" (")))
            << erro.what();
    }
    EXPECT_THROW(GravarChave(QStringLiteral("Login"), QStringLiteral("Email"), QStringLiteral("a")),
                 ErroConfiguracoes);
    EXPECT_TRUE(QFileInfo(perfil.ArquivoConfiguracoes() + QStringLiteral("/dentro")).isDir());
    // The listing includes hidden entries, so a temporary file left behind by the failed write
    // would be noticed.
    EXPECT_EQ(
        QDir(PastaAplicacao()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
        QStringList{QStringLiteral("VelquinConsulta.cfg")});
}

TEST(Configuracoes, PastaDoProgramaQueNaoPodeSerCriada) {
    PerfilTemporario perfil;
    // Um arquivo comum no lugar da pasta do programa: mkpath falha.
    PerfilTemporario::EscreverArquivo(PastaAplicacao(), "não sou uma pasta");
    // Loading still gives the defaults here; the failure appears only on saving.
    EXPECT_EQ(Carregado(), TConfiguracoes());
    try {
        SalvarConfiguracoes(TConfiguracoes());
        FAIL() << "deveria falhar";
    } catch (const ErroConfiguracoes& erro) {
        // The message names the folder and not the file, which tells this failure apart from one
        // in writing the file.
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Não foi possível criar a pasta de configurações: ") +
                      PastaAplicacao());
        // what() must carry the same text in UTF-8, for callers that know only std::exception.
        EXPECT_STREQ(erro.what(), erro.Mensagem().toStdString().c_str());
    }
    EXPECT_EQ(PerfilTemporario::LerArquivo(PastaAplicacao()), QByteArray("não sou uma pasta"));
}

TEST(Configuracoes, ArquivoQueNaoETextoELidoComoPadraoENaoESobrescrito) {
    PerfilTemporario perfil;
    // The literal is split after \x7F because the E that follows is a hexadecimal digit and would
    // be taken into the escape.
    static const char bytes[] = "\x7F"
                                "ELF\x00\x00[Consulta]\nEstado=SP\n";
    // The explicit size keeps the null bytes in the middle; minus 1 leaves out the terminator that
    // the compiler adds.
    const QByteArray lixo(bytes, sizeof bytes - 1);
    Escrever(perfil, lixo);
    // The bytes do contain a readable [Consulta] with Estado=SP, but a file with null bytes is
    // rejected as a whole, so the state is the default.
    EXPECT_EQ(Carregado(), TConfiguracoes());
    EXPECT_EQ(Conteudo(perfil), lixo);
    EXPECT_THROW(SalvarConfiguracoes(TConfiguracoes()), ErroConfiguracoes);
    // The single-key write refuses as well, so no way of saving gets past the check on the old
    // content.
    EXPECT_THROW(
        GravarChaveBooleana(QStringLiteral("Login"), QStringLiteral("LembrarEmail"), false),
        ErroConfiguracoes);
    EXPECT_EQ(Conteudo(perfil), lixo);
}

// Arquivos como um programa do Windows os deixa, e os que não são texto: o texto inteiro antes
// e depois de uma gravação. Nenhuma gravação perde seção ou chave; o que não é UTF-8 volta em
// UTF-8; o que não pode ser lido inteiro fica como estava e a gravação falha com o motivo.
struct CasoArquivoReal {
    // Becomes the test name directly, so only letters, digits and underscores may be used.
    const char* Nome;
    // A byte array and not a C string, because one case contains null bytes that would cut it
    // short.
    QByteArray Antes;
    // The write to try; cases choose between a full save and a single key.
    void (*Gravar)();
    QByteArray Depois;       // vazio: a gravação é recusada e o arquivo fica igual
    const char* Motivo = ""; // fim da mensagem de recusa
};

void PrintTo(const CasoArquivoReal& caso, std::ostream* os) {
    *os << caso.Nome;
}

class ArquivoReal : public testing::TestWithParam<CasoArquivoReal> {};

// Two kinds of case share this body: an accepted write is compared with Depois, a refused one must
// throw, give its reason and leave the file as it was.
TEST_P(ArquivoReal, TextoInteiroAntesEDepoisDeGravar) {
    const CasoArquivoReal& caso = GetParam();
    PerfilTemporario perfil;
    Escrever(perfil, caso.Antes);
    if (!caso.Depois.isEmpty()) {
        caso.Gravar();
        EXPECT_EQ(Conteudo(perfil), caso.Depois);
        return;
    }
    try {
        caso.Gravar();
        // Records the failure but does not return, so the checks after the try block still show
        // whether the file was changed.
        ADD_FAILURE() << "a gravação deveria ser recusada";
    } catch (const ErroConfiguracoes& erro) {
        // The whole message is compared here: these reasons are the program's own texts and do not
        // vary with the system.
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Não foi possível gravar o arquivo de configurações: ") +
                      perfil.ArquivoConfiguracoes() + QStringLiteral(" (") +
                      QString::fromUtf8(caso.Motivo) + QLatin1Char(')'));
    }
    EXPECT_EQ(Conteudo(perfil), caso.Antes);
    // A file that saving refuses is also ignored by loading, so the two agree on what is readable.
    EXPECT_EQ(Carregado(), TConfiguracoes());
}

// A plain function, so that it fits the function pointer in the case.
void SalvarPadroes() {
    SalvarConfiguracoes(TConfiguracoes());
}

// Changes one flag only, so that every other difference in the file comes from rewriting it.
void EsquecerEmail() {
    GravarChaveBooleana(QStringLiteral("Login"), QStringLiteral("LembrarEmail"), false);
}

// The first two files are not UTF-8 and come back converted: the byte E7 becomes ç, and 93 and 94
// become curly quotes. The null byte case needs its length: 8 bytes for the section line, 16 for
// the key line and 4 nulls make 28, and without the number the array would end before the nulls.
// The last file passes 4 MiB through a single comment line, so it is its size and not its content
// that gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Configuracoes, ArquivoReal,
    testing::Values(
        CasoArquivoReal{"ComentarioLatin1",
                        "; configura\xE7\xE3o feita \xE0 m\xE3o\r\n"
                        "[Login]\r\nEmail=ana@exemplo.com.br\r\nLembrarEmail=1\r\n\r\n"
                        "[Servico]\r\nOrigem=https://127.0.0.1:8443\r\n",
                        SalvarPadroes,
                        "; configuração feita à mão\r\n\r\n"
                        "[Login]\r\nEmail=ana@exemplo.com.br\r\nLembrarEmail=1\r\n\r\n"
                        "[Servico]\r\nOrigem=https://127.0.0.1:8443\r\n\r\n"
                        "[Consulta]\r\nEstado=BR\r\nResultadosPorPagina=20\r\n"
                        "Regime=DESONERADO\r\nReferencia=AUTOMATICA\r\n\r\n"
                        "[Programa]\r\nAbaInicial=INSUMOS\r\nCarregarInsumosAoIniciar=1\r\n"
                        "ConfirmarAoSair=0\r\n"},
        CasoArquivoReal{"ValorWindows1252",
                        "[Obra]\nNome=Pr\xE9\x96moldado \x93"
                        "A\x94 \x80 12\n"
                        "[Login]\nEmail=jo\xE3o@obra.com.br\nLembrarEmail=1\n",
                        EsquecerEmail,
                        "[Obra]\nNome=Pré–moldado “A” € 12\n\n"
                        "[Login]\nEmail=joão@obra.com.br\nLembrarEmail=0\n"},
        CasoArquivoReal{"ByteNulo",
                        QByteArray("[Login]\nEmail=ana@x.com\n\0\0\0\0", 28),
                        EsquecerEmail,
                        {},
                        "contém bytes nulos; não é um arquivo de texto"},
        CasoArquivoReal{"GrandeDemais",
                        "[Login]\nEmail=ana@x.com\n; " + QByteArray(4 * 1024 * 1024, 'x') + "\n",
                        SalvarPadroes,
                        {},
                        "arquivo grande demais para ser de configurações"}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(Configuracoes, ArquivoSemPermissaoDeLeituraNaoESobrescrito) {
    // Root can read a file whatever its mode, so the situation cannot be produced and the test is
    // skipped instead of failing.
    if (geteuid() == 0)
        GTEST_SKIP() << "como root a permissão não impede a leitura";
    PerfilTemporario perfil;
    Escrever(perfil, "[Login]\nEmail=ana@x.com\n");
    // Write permission stays while read permission goes, so a save that did not read first could
    // succeed and would lose the e-mail.
    QFile::setPermissions(perfil.ArquivoConfiguracoes(), QFileDevice::WriteOwner);
    // An unreadable file loads as defaults, and this is why the save must refuse: it would
    // otherwise write those defaults over data it never saw.
    EXPECT_EQ(Carregado(), TConfiguracoes());
    EXPECT_THROW(SalvarConfiguracoes(TConfiguracoes()), ErroConfiguracoes);
    // Read permission has to come back before the content can be compared.
    QFile::setPermissions(perfil.ArquivoConfiguracoes(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Conteudo(perfil), QByteArray("[Login]\nEmail=ana@x.com\n"));
}
