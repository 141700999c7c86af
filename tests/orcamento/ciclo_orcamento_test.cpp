// A vida do orçamento aberto no perfil temporário: alterado ou não, cópia autossalva regravada
// e apagada, salvar e salvar como (com a extensão, e a falha que não muda o arquivo), o
// recuperado que é alteração até ser salvo, os recentes que lembram e esquecem, e a cópia
// encontrada na partida (a ilegível guardada à parte, nunca apagada).

#include "orcamento/arquivo_orcamento.h"
#include "orcamento/autossalvo_orcamento.h"
#include "orcamento/ciclo_orcamento.h"
#include "orcamento/recentes_orcamento.h"
#include "support/perfil_temporario.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

// Has a single line, so a size of 2 in the tests below means the stage from InserirEtapa is there
// as well.
TOrcamento Exemplo() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    TLinhaOrcamento insumo;
    insumo.TipoItem = TIPO_INSUMO;
    insumo.Codigo = QStringLiteral("1379");
    insumo.Descricao = QStringLiteral("CIMENTO PORTLAND");
    insumo.Unidade = QStringLiteral("KG");
    insumo.Quantidade = 10000;
    insumo.Precos = {int64_t(5600), int64_t(5700), std::nullopt};
    o.Linhas = {insumo};
    return o;
}

// Inserts at the top through the editor, which makes the budget altered. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void InserirEtapa(TCicloOrcamento& ciclo) {
    QString mensagem;
    ASSERT_TRUE(ciclo.Edicao().InserirLinhas(0, {NovaEtapa(QStringLiteral("Fundações"))},
                                             QStringLiteral("Inserir etapa"), mensagem))
        << mensagem.toStdString();
}

// Anota, a cada fim de edição, se o ciclo dizia estar trocando o orçamento inteiro.
class TObservadorCarga : public IObservadorOrcamento {
public:
    explicit TObservadorCarga(const TCicloOrcamento& ciclo) : FCiclo(ciclo) {}
    void AntesDeInserir(size_t, size_t) override {}
    void DepoisDeInserir() override {}
    void AntesDeRemover(size_t, size_t) override {}
    void DepoisDeRemover() override {}
    void AntesDeMover(size_t, size_t, size_t) override {}
    void DepoisDeMover() override {}
    void LinhasAlteradas(size_t, size_t) override {}
    void ContextoAlterado() override {}
    void AntesDeRecarregar() override {}
    // Runs after each change, when the totals are redone. It samples the flag at that moment
    // because Carregando is already false once the call on the cycle has returned.
    void TotaisRecalculados() override { Cargas.push_back(FCiclo.Carregando()); }
    std::vector<bool> Cargas;

private:
    // Held by reference, so the cycle has to outlive the observer's use of it.
    const TCicloOrcamento& FCiclo;
};

} // namespace

TEST(CicloOrcamento, EdicaoAutossalvaEDesfazerApagaACopia) {
    // Declared before the cycle so that it is destroyed after it, and the paths used by the copy
    // stay valid for the whole test.
    PerfilTemporario perfil;
    TCicloOrcamento ciclo;
    // The empty path stands for a budget with no file yet, hence the default name. The last
    // argument says whether it came from a recovered copy.
    ciclo.Carregar(Exemplo(), QString(), false);
    EXPECT_FALSE(ciclo.Alterado());
    EXPECT_EQ(ciclo.Nome(), QStringLiteral("Orçamento sem título"));
    InserirEtapa(ciclo);
    EXPECT_TRUE(ciclo.Alterado());
    QString mensagem;
    ASSERT_TRUE(ciclo.Autossalvar(mensagem)) << mensagem.toStdString();
    TOrcamento copia;
    TExtrasAutossalvo extras;
    ASSERT_TRUE(LerAutossalvo(copia, extras, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(copia.Linhas.size(), 2u);
    // An empty original path in the copy means that the budget had never been saved.
    EXPECT_EQ(extras.ArquivoOriginal, QString());
    ASSERT_TRUE(ciclo.Edicao().Desfazer());
    EXPECT_FALSE(ciclo.Alterado());
    // Undo brought the budget back to its loaded state, so autosaving has nothing to keep: it
    // returns true and removes the copy made earlier.
    ASSERT_TRUE(ciclo.Autossalvar(mensagem));
    EXPECT_FALSE(ExisteAutossalvo());
}

TEST(CicloOrcamento, SalvarComoPoeAExtensaoLembraEApagaACopia) {
    PerfilTemporario perfil;
    TCicloOrcamento ciclo;
    ciclo.Carregar(Exemplo(), QString(), false);
    InserirEtapa(ciclo);
    QString mensagem;
    ASSERT_TRUE(ciclo.Autossalvar(mensagem));
    // The copy must exist before saving, or finding none afterwards would prove nothing.
    ASSERT_TRUE(ExisteAutossalvo());
    const QString semExtensao = QDir(perfil.Raiz()).filePath(QStringLiteral("casa"));
    ASSERT_TRUE(ciclo.SalvarComo(semExtensao, mensagem)) << mensagem.toStdString();
    const QString esperado =
        QFileInfo(semExtensao + QStringLiteral(".orcamento")).absoluteFilePath();
    EXPECT_EQ(ciclo.Caminho(), esperado);
    EXPECT_EQ(ciclo.Nome(), QStringLiteral("casa.orcamento"));
    EXPECT_FALSE(ciclo.Alterado());
    EXPECT_FALSE(ExisteAutossalvo());
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(ArquivosRecentes().value(0), esperado);
    TOrcamento lido;
    ASSERT_TRUE(LerArquivoOrcamento(esperado, lido, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(lido.Linhas.size(), 2u);
}

TEST(CicloOrcamento, SalvarComoQueFalhaDeixaOArquivoDeAntes) {
    PerfilTemporario perfil;
    TCicloOrcamento ciclo;
    const QString primeiro = QDir(perfil.Raiz()).filePath(QStringLiteral("obra.orcamento"));
    ciclo.Carregar(Exemplo(), QString(), false);
    QString mensagem;
    // The first save gives the cycle a path, and the failed one below must leave that path as it
    // is.
    ASSERT_TRUE(ciclo.SalvarComo(primeiro, mensagem)) << mensagem.toStdString();
    InserirEtapa(ciclo);
    // The folder does not exist and saving does not create it, so the write fails and the inserted
    // stage stays an unsaved change.
    const QString impossivel =
        QDir(perfil.Raiz()).filePath(QStringLiteral("nao-existe/outra.orcamento"));
    EXPECT_FALSE(ciclo.SalvarComo(impossivel, mensagem));
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_EQ(ciclo.Caminho(), QFileInfo(primeiro).absoluteFilePath());
    EXPECT_TRUE(ciclo.Alterado());
    EXPECT_FALSE(QFileInfo::exists(impossivel));
}

TEST(CicloOrcamento, RecuperadoEAlteracaoAteSerSalvo) {
    PerfilTemporario perfil;
    const QString original = QDir(perfil.Raiz()).filePath(QStringLiteral("obra.orcamento"));
    QString mensagem;
    // Just the copy is written here. The file at the original path appears when Salvar runs at the
    // end.
    ASSERT_TRUE(GravarAutossalvo(Exemplo(), original, mensagem));
    TCicloOrcamento ciclo;
    ciclo.Carregar(Exemplo(), original, true);
    EXPECT_TRUE(ciclo.Recuperado());
    EXPECT_TRUE(ciclo.Alterado());
    // A cópia fica: é ela que guarda as alterações até o orçamento ser salvo.
    EXPECT_TRUE(ExisteAutossalvo());
    // Nothing was edited, yet the copy stays, because a recovered budget counts as altered.
    // Compare the undo case, where the same call removes it.
    ASSERT_TRUE(ciclo.Autossalvar(mensagem));
    EXPECT_TRUE(ExisteAutossalvo());
    // Salvar asks for no path: it writes to the one given to Carregar, and on success clears the
    // recovered state and the copy.
    ASSERT_TRUE(ciclo.Salvar(mensagem)) << mensagem.toStdString();
    EXPECT_FALSE(ciclo.Recuperado());
    EXPECT_FALSE(ciclo.Alterado());
    EXPECT_FALSE(ExisteAutossalvo());
}

TEST(CicloOrcamento, CarregarSemRecuperarApagaACopiaDeAntes) {
    PerfilTemporario perfil;
    QString mensagem;
    ASSERT_TRUE(GravarAutossalvo(Exemplo(), QString(), mensagem));
    TCicloOrcamento ciclo;
    // Loading anything that is not a recovery discards the previous copy, even when the new budget
    // is empty.
    ciclo.Carregar(TOrcamento(), QString(), false);
    EXPECT_FALSE(ExisteAutossalvo());
    EXPECT_FALSE(ciclo.Alterado());
}

TEST(CicloOrcamento, LerNaoMexeNoAbertoEOArquivoSumidoSaiDosRecentes) {
    PerfilTemporario perfil;
    const QString caminho = QDir(perfil.Raiz()).filePath(QStringLiteral("obra.orcamento"));
    QString mensagem;
    // Written directly rather than through the cycle, so the list of recent files stays untouched
    // until Aberto.
    ASSERT_TRUE(GravarArquivoOrcamento(caminho, Exemplo(), mensagem));
    TCicloOrcamento ciclo;
    ciclo.Carregar(TOrcamento(), QString(), false);
    InserirEtapa(ciclo);
    TOrcamento lido;
    // Reading and opening are separate steps: Ler fills lido alone, which leaves the caller free
    // to give up before the open budget is replaced.
    ASSERT_TRUE(ciclo.Ler(caminho, lido, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(ciclo.Orcamento().Linhas.size(), 1u); // só a etapa: o aberto não mudou
    EXPECT_TRUE(ciclo.Alterado());
    // Takes over what Ler produced, records the absolute path and puts it in the recent files.
    // lido is moved from here and serves below only as an output.
    ciclo.Aberto(std::move(lido), caminho);
    EXPECT_EQ(ciclo.Caminho(), QFileInfo(caminho).absoluteFilePath());
    EXPECT_EQ(ciclo.Orcamento().Linhas.size(), 1u);
    // The budget had one line before as well, so the code is what shows that the content changed.
    EXPECT_EQ(ciclo.Orcamento().Linhas[0].Codigo, QStringLiteral("1379"));
    EXPECT_FALSE(ciclo.Alterado());
    EXPECT_EQ(ArquivosRecentes(), QStringList{ciclo.Caminho()});

    ASSERT_TRUE(QFile::remove(caminho));
    // The file is gone, so reading fails with a message and drops the path from the recent files,
    // while the open budget keeps its line.
    EXPECT_FALSE(ciclo.Ler(ciclo.Caminho(), lido, mensagem));
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_TRUE(ArquivosRecentes().isEmpty());
    EXPECT_EQ(ciclo.Orcamento().Linhas.size(), 1u);
}

TEST(CicloOrcamento, TrocaDoOrcamentoInteiroNaoEEdicao) {
    PerfilTemporario perfil;
    TCicloOrcamento ciclo;
    TObservadorCarga observador(ciclo);
    // Set before the first Carregar, so that this load is noted too.
    ciclo.Edicao().DefinirObservador(&observador);
    ciclo.Carregar(Exemplo(), QString(), false);
    ciclo.Substituir(TOrcamento());
    InserirEtapa(ciclo);
    // The observer is declared after the cycle and destroyed first, so it is detached to keep the
    // cycle from holding a pointer to a dead object.
    ciclo.Edicao().DefinirObservador(nullptr);
    // One note per call, in order: Carregar and Substituir replace the whole budget, and the
    // insertion is an ordinary edit.
    EXPECT_EQ(observador.Cargas, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(ciclo.Carregando());
}

TEST(CicloOrcamento, CopiaDaPartidaLegivelComOArquivoDeOrigem) {
    PerfilTemporario perfil;
    EXPECT_EQ(ProcurarCopiaAutossalva().Situacao, TCopiaAutossalva::ESituacao::Nenhuma);
    QString mensagem;
    ASSERT_TRUE(GravarAutossalvo(Exemplo(), QStringLiteral("/obras/casa.orcamento"), mensagem));
    // Looking for the copy reads it and leaves it on disk; it takes the explicit discard below to
    // remove it.
    const TCopiaAutossalva copia = ProcurarCopiaAutossalva();
    ASSERT_EQ(copia.Situacao, TCopiaAutossalva::ESituacao::Legivel);
    EXPECT_EQ(copia.Original, QStringLiteral("/obras/casa.orcamento"));
    EXPECT_EQ(copia.Orcamento.Linhas.size(), 1u);
    EXPECT_TRUE(copia.AlteradoEm.isValid());
    EXPECT_TRUE(ExisteAutossalvo()); // só sai quando o usuário a recusa
    DescartarCopiaAutossalva();
    EXPECT_FALSE(ExisteAutossalvo());
}

TEST(CicloOrcamento, CopiaDaPartidaIlegivelFicaGuardadaAParte) {
    PerfilTemporario perfil;
    // Nothing has been autosaved in this profile yet, so the folder is created before the bad copy
    // is written.
    QDir().mkpath(QFileInfo(CaminhoAutossalvo()).absolutePath());
    PerfilTemporario::EscreverArquivo(CaminhoAutossalvo(), QByteArray("isto não é um orçamento"));
    // With an unreadable copy the search also moves the file aside, which is why it no longer
    // exists under its usual name below.
    const TCopiaAutossalva copia = ProcurarCopiaAutossalva();
    ASSERT_EQ(copia.Situacao, TCopiaAutossalva::ESituacao::Ilegivel);
    EXPECT_TRUE(copia.Mensagem.startsWith(
        QStringLiteral("A cópia de segurança do último orçamento não pôde ser lida. ")));
    const QString marca = QStringLiteral("\n\nEla foi guardada em ");
    // The path is cut out of the message after this marker, so the test cannot go on without it.
    ASSERT_TRUE(copia.Mensagem.contains(marca)) << copia.Mensagem.toStdString();
    EXPECT_FALSE(ExisteAutossalvo());
    // O nome novo vem na mensagem, com o conteúdo intacto.
    const QString guardada = copia.Mensagem.section(marca, 1).chopped(1);
    // What follows the marker is the new path plus a final period, which chopped(1) removes.
    EXPECT_EQ(PerfilTemporario::LerArquivo(guardada), QByteArray("isto não é um orçamento"));
}
