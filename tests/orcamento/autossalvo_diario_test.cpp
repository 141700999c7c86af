// Cópia de segurança com diário: um processo filho edita e registra cada edição e morre com
// SIGKILL logo depois da última (nada de destrutor nem de descarga); a cópia lida em seguida é o
// orçamento da última edição registrada, com as quantidades, a observação e o título do diário e
// as mudanças de estrutura da cópia inteira. E o diário lido com defeitos: registro cortado no
// fim, de outra cópia, com posição fora do orçamento ou linha que o arquivo recusaria.

#include "orcamento/autossalvo_orcamento.h"
#include "orcamento/diario_autossalvo.h"
#include "orcamento/edicao_orcamento.h"
#include "support/perfil_temporario.h"

#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

// Quantities and prices here carry four implied decimals: 10000 is 1 and 296275 is 29,6275. The
// quotes and accents in the description must survive the trip through the copy, and the empty
// second price checks that a missing price comes back as missing rather than as zero.
TLinhaOrcamento Item(int codigo, int64_t quantidade) {
    TLinhaOrcamento l;
    l.TipoItem = TIPO_INSUMO;
    l.Codigo = QString::number(codigo);
    l.Descricao = QStringLiteral("ARGAMASSA \"traço\" 1:3 nº %1").arg(codigo);
    l.Unidade = QStringLiteral("M3");
    l.Quantidade = quantidade;
    l.Precos = {int64_t(296275), std::nullopt, int64_t(300000)};
    return l;
}

// The cases below address lines by position: 0 and 3 are the stages, 1, 2 and 4 the items.
// Reordering this list changes what they edit. Each call builds a fresh budget, so parent and
// child start from equal data.
TOrcamento Exemplo() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.Linhas = {NovaEtapa(QStringLiteral("Fundações")), Item(1, 10000), Item(2, 20000),
                NovaEtapa(QStringLiteral("Alvenaria")), Item(3, 30000)};
    return o;
}

using TEdicoes = std::function<void(TEdicaoOrcamento&, const std::function<void()>& registrar)>;

struct CasoQueda {
    const char* nome;
    // Runs twice, once in the child with real recording and once in the parent with an empty
    // callback, so it must make exactly the same edits each time.
    TEdicoes editar;
    int registrosNoDiario; // depois do cabeçalho
};

class QuedaComDiario : public testing::TestWithParam<CasoQueda> {};

// O filho carrega o exemplo, edita registrando cada edição e se mata com SIGKILL; o pai faz as
// mesmas edições sem registrar e compara com o que a cópia traz de volta.
TEST_P(QuedaComDiario, VoltaAUltimaEdicaoRegistrada) {
    const auto& c = GetParam();
    // Must come before the fork, so that both processes use the same profile and the parent finds
    // the files the child wrote. The child ends by SIGKILL or _exit, and neither runs the
    // destructor of its own copy of this object.
    PerfilTemporario perfil;
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        TEdicaoOrcamento e;
        e.Carregar(Exemplo());
        QString mensagem;
        const auto registrar = [&] {
            // A failed recording ends the child with code 3 instead of a signal, so the parent's
            // check on the wait status stops the test there and prints the status.
            if (!RegistrarAutossalvo(e, QStringLiteral("/obras/casa.orcamento"), mensagem))
                ::_exit(3);
        };
        // Recording before any edit writes the whole copy and a journal holding just its header.
        // That is the base the later records build on, which is why this call is not counted in
        // registrosNoDiario.
        registrar();
        // A failed ASSERT inside the lambda returns from the lambda alone, and the child would
        // still reach SIGKILL. The parent shows such a failure when it repeats the edits.
        c.editar(e, registrar);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    // Death by SIGKILL proves that each recording returned true, because the other ways out of the
    // child are normal exits with 3 or 4.
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;

    TEdicaoOrcamento esperado;
    esperado.Carregar(Exemplo());
    // The expected budget never touches the disk: the same edits run in memory with a callback
    // that does nothing.
    c.editar(esperado, [] {});
    ASSERT_TRUE(ExisteAutossalvo());
    TOrcamento lido;
    TExtrasAutossalvo extras;
    QString mensagem;
    ASSERT_TRUE(LerAutossalvo(lido, extras, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(lido.Linhas, esperado.Orcamento().Linhas);
    EXPECT_EQ(lido.Contexto, esperado.Orcamento().Contexto);
    EXPECT_EQ(extras.ArquivoOriginal, QStringLiteral("/obras/casa.orcamento"));
    EXPECT_TRUE(extras.AlteradoEm.isValid());
    // The header and each record take one line apiece, so four records give five line breaks. A
    // line break inside edited text has to be escaped, or this count would grow.
    EXPECT_EQ(PerfilTemporario::LerArquivo(CaminhoDiarioAutossalvo()).count('\n'),
              1 + c.registrosNoDiario);
    // Discarding has to remove the journal along with the copy, so that no record is left behind
    // to be read with a later one.
    DescartarAutossalvo();
    EXPECT_FALSE(ExisteAutossalvo());
    EXPECT_FALSE(QFile::exists(CaminhoDiarioAutossalvo()));
}

INSTANTIATE_TEST_SUITE_P(
    AutossalvoOrcamento, QuedaComDiario,
    testing::Values(CasoQueda{"quantidades_digitadas",
                              [](TEdicaoOrcamento& e, const std::function<void()>& registrar) {
                                  QString m;
                                  // Each typed value is recorded by itself, giving four records
                                  // for the same line. The last one must win when the journal is
                                  // read back.
                                  for (const char* q : {"1", "12", "12,5", "2*3"}) {
                                      ASSERT_TRUE(
                                          e.DigitarQuantidade(2, QString::fromLatin1(q), m));
                                      registrar();
                                  }
                              },
                              4},
                    CasoQueda{"observacao_titulo_e_duas_linhas_sem_registrar_entre_elas",
                              [](TEdicaoOrcamento& e, const std::function<void()>& registrar) {
                                  QString m;
                                  // Quotes, a line break and a non-ASCII sign in one note: the
                                  // record must still fit on a single journal line.
                                  ASSERT_TRUE(
                                      e.DefinirObservacao(1, QStringLiteral("eixo \"A\"\n2º"), m));
                                  registrar();
                                  ASSERT_TRUE(e.RenomearEtapa(3, QStringLiteral("Alvenaria ☃"), m));
                                  ASSERT_TRUE(e.DefinirQuantidade(4, 7, m));
                                  registrar();
                              },
                              2},
                    CasoQueda{"estrutura_no_meio_recomeca_o_diario",
                              [](TEdicaoOrcamento& e, const std::function<void()>& registrar) {
                                  QString m;
                                  ASSERT_TRUE(e.DefinirQuantidade(1, 5, m));
                                  registrar();
                                  // The new item takes position 2 and the old one moves to 3. A
                                  // structural change rewrites the whole copy and restarts the
                                  // journal, dropping the record made just before it.
                                  ASSERT_TRUE(e.InserirLinhas(2, {Item(9, 90000)},
                                                              QStringLiteral("Inserir"), m));
                                  registrar();
                                  // The single record left in the journal. Its position refers to
                                  // the budget after the insertion, so it has to be applied to the
                                  // rewritten copy.
                                  ASSERT_TRUE(e.DefinirQuantidade(2, 6, m)); // a linha nova
                                  registrar();
                              },
                              1},
                    CasoQueda{"desfazer_grava_a_copia_inteira",
                              [](TEdicaoOrcamento& e, const std::function<void()>& registrar) {
                                  QString m;
                                  ASSERT_TRUE(e.DefinirQuantidade(1, 5, m));
                                  registrar();
                                  ASSERT_TRUE(e.DefinirQuantidade(4, 8, m));
                                  registrar();
                                  // Undoing writes the whole copy again, so the two earlier
                                  // records go and the journal ends with its header alone.
                                  ASSERT_TRUE(e.Desfazer());
                                  registrar();
                              },
                              0}),
    [](const auto& info) { return std::string(info.param.nome); });

// Um diário com defeito aplica os registros bons até o primeiro que não vale, e só os da cópia
// certa.
struct CasoDiario {
    const char* nome;
    // Builds the journal bytes from a valid header and two valid records, spoiling whichever part
    // the case is about. It is a plain function pointer, so the lambdas cannot capture.
    QByteArray (*montar)(const QByteArray& cabecalho, const QByteArray& r1, const QByteArray& r2);
    int registros;
};

class DiarioComDefeito : public testing::TestWithParam<CasoDiario> {};

TEST_P(DiarioComDefeito, AplicaSoOsRegistrosQueValem) {
    const auto& c = GetParam();
    TOrcamento base = Exemplo();
    TOrcamento um = base;
    um.Linhas[1].Quantidade = 111;
    // Starts from um, so it holds both changes, as the budget would after the second record.
    TOrcamento dois = um;
    dois.Linhas[4].Quantidade = 222;
    // The text matches the quantity, 222 being 0,0222. The case with a refused line looks for this
    // exact text in the record in order to replace it.
    dois.Linhas[4].Expressao = QStringLiteral("0,0222");
    const QDateTime momento(QDate(2026, 3, 5), QTime(14, 7, 9));
    const QByteArray diario =
        c.montar(CabecalhoDiario(QStringLiteral("marca")), RegistroDiario(um, {1}, momento),
                 RegistroDiario(dois, {4}, momento.addSecs(5)));
    // Changes base in place, and the count returned says how many records got in.
    const TDiarioAplicado aplicado = AplicarDiario(diario, QStringLiteral("marca"), base);
    EXPECT_EQ(aplicado.Registros, c.registros);
    // Exemplo() yields a temporary, so the whole expression does too: um or dois is copied, and
    // the const reference keeps the result alive to the end of the test.
    const TOrcamento& esperado = c.registros == 0 ? Exemplo() : c.registros == 1 ? um : dois;
    EXPECT_EQ(base.Linhas, esperado.Linhas);
    if (c.registros > 0) {
        // The time comes from the last record applied: 14:07:09 after one and 14:07:14 after two.
        EXPECT_EQ(aplicado.AlteradoEm, momento.addSecs(c.registros == 2 ? 5 : 0));
    }
}

// In ultimo_cortado_pela_queda the second record loses just its last byte, the closing line break,
// and that is enough to leave it out. A record counts only once its line is finished.
INSTANTIATE_TEST_SUITE_P(
    AutossalvoOrcamento, DiarioComDefeito,
    testing::Values(
        CasoDiario{"inteiro", [](auto& c, auto& r1, auto& r2) { return c + r1 + r2; }, 2},
        CasoDiario{"ultimo_cortado_pela_queda",
                   [](auto& c, auto& r1, auto& r2) { return c + r1 + r2.left(r2.size() - 1); }, 1},
        CasoDiario{"ultimo_pela_metade",
                   [](auto& c, auto& r1, auto& r2) { return c + r1 + r2.left(r2.size() / 2); }, 1},
        CasoDiario{"de_outra_copia",
                   [](auto&, auto& r1, auto& r2) {
                       // Both records are sound, but the header's mark is not the one asked for,
                       // so neither is applied.
                       return CabecalhoDiario(QStringLiteral("outra")) + r1 + r2;
                   },
                   0},
        CasoDiario{"sem_cabecalho", [](auto&, auto& r1, auto& r2) { return r1 + r2; }, 0},
        CasoDiario{"posicao_fora_do_orcamento",
                   [](auto& c, auto& r1, auto& r2) {
                       // Positions run from 0 to 4, so 5 is the first one outside. The record is
                       // copied because replace changes the array in place. Reading stops at this
                       // record, so the sound one after it is not applied either.
                       return c + QByteArray(r1).replace("\"posicoes\":[1]", "\"posicoes\":[5]") +
                              r2;
                   },
                   0},
        CasoDiario{"linha_que_o_arquivo_recusa_para_ai",
                   [](auto& c, auto& r1, auto& r2) {
                       // An expression left open after the plus sign makes the line invalid. The
                       // first record was already applied and stays.
                       return c + r1 + QByteArray(r2).replace("\"0,0222\"", "\"1+\"");
                   },
                   1},
        CasoDiario{"lixo_no_meio_para_ai",
                   [](auto& c, auto& r1, auto& r2) { return c + "{]\n" + r1 + r2; }, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
