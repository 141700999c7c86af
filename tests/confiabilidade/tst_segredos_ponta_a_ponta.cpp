// Ponta a ponta contra o serviço de referência real: a janela de acesso (com "lembrar e-mail"),
// a janela principal com buscas de insumos e composições (gravadas no cache), as duas janelas
// de detalhe com histórico e comparação, favoritos adicionados e removidos e as configurações
// gravadas. Depois, nenhum arquivo que o programa escreveu (perfil inteiro: configurações,
// cache, diários do SQLite) e nada que ele imprimiu (stdout e stderr do processo) contém a
// senha ou o token, nem em UTF-8 nem em UTF-16.

#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"

#include <QtTest>

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
#include "apoio_servidor.h"
#include "app/login_janela.h"
#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"
#include "ui/detail/painel_comparacao.h"
#include "ui/detail/painel_historico.h"
#include "ui/main/principal_janela.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <unistd.h>
#endif

using namespace velquin;
using namespace velquin::teste;

namespace {

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
const QString SENHA = QStringLiteral("Segredo-Ponta-a-Ponta-7Qx!");
const QString EMAIL = QStringLiteral("segredos@exemplo.com.br");

// Desvia stdout e stderr do processo para um arquivo enquanto vive.
class CapturaSaida {
public:
    explicit CapturaSaida(const QString& arquivo) {
        std::fflush(stdout);
        std::fflush(stderr);
        FSaida = ::dup(1);
        FErro = ::dup(2);
        FArquivo = std::fopen(QFile::encodeName(arquivo).constData(), "w");
        ::dup2(::fileno(FArquivo), 1);
        ::dup2(::fileno(FArquivo), 2);
    }
    ~CapturaSaida() {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(FSaida, 1);
        ::dup2(FErro, 2);
        ::close(FSaida);
        ::close(FErro);
        std::fclose(FArquivo);
    }

private:
    int FSaida = -1, FErro = -1;
    std::FILE* FArquivo = nullptr;
};

QList<QByteArray> Formas(const QString& segredo) {
    QByteArray utf16(reinterpret_cast<const char*>(segredo.utf16()), segredo.size() * 2);
    return {segredo.toUtf8(), utf16, QUrl::toPercentEncoding(segredo)};
}
#endif

} // namespace

class TstSegredosPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void nenhumSegredoEmDiscoOuNaSaida() {
#ifndef VELQUIN_COM_SERVICO_REFERENCIA
        QSKIP("serviço de referência ausente");
#else
        auto& servico = velquin::referencia::teste::TServidorTeste::Global();
        servico.Entrar(EMAIL.toStdString(), SENHA.toStdString());
        PerfilTemporario perfil;
        const TConfiguracaoServico origem{
            QStringLiteral("https://127.0.0.1:%1").arg(servico.Porta()),
            QString::fromStdString(servico.CertificadoCA())};
        DefinirConfiguracaoServicoParaTestes(&origem);
        LimparSessaoParaTestes();
        const QString saida = perfil.Raiz() + QStringLiteral("/saida.txt");
        {
            CapturaSaida captura(saida);
            CaixasDeTeste caixas;
            UmDiaDeTrabalho();
            FecharCache();
        }
        // O que falhou durante a captura foi para o arquivo: mostra aqui.
        if (QTest::currentTestFailed())
            qInfo("%s", PerfilTemporario::LerArquivo(saida).right(3000).constData());
        const QString& token = TokenSessao();
        QCOMPARE(token.size(), 64);

        // Tudo o que ficou no perfil e tudo o que saiu no terminal.
        int arquivos = 0;
        QDirIterator it(perfil.Raiz(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList conferidos;
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QByteArray conteudo = PerfilTemporario::LerArquivo(caminho);
            ++arquivos;
            conferidos << QDir(perfil.Raiz()).relativeFilePath(caminho);
            for (const QString& segredo : {SENHA, token})
                for (const QByteArray& forma : Formas(segredo))
                    QVERIFY2(!conteudo.contains(forma),
                             qPrintable(QStringLiteral("segredo em %1").arg(caminho)));
        }
        qInfo("arquivos conferidos: %s", qPrintable(conferidos.join(QStringLiteral(", "))));
        QVERIFY(conferidos.contains(QStringLiteral("saida.txt")));
        QVERIFY2(arquivos >= 3, "o programa devia ter gravado configurações e cache");
        DefinirConfiguracaoServicoParaTestes(nullptr);
        LimparSessaoParaTestes();
#endif
    }

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
private:
    void UmDiaDeTrabalho() {
        {
            TfrmLogin login;
            login.show();
            login.findChild<QLineEdit*>(QStringLiteral("edEmail"))->setText(EMAIL);
            login.findChild<QLineEdit*>(QStringLiteral("edSenha"))->setText(SENHA);
            login.findChild<QCheckBox*>(QStringLiteral("chkLembrarEmail"))->setChecked(true);
            login.findChild<QPushButton*>(QStringLiteral("btnEntrar"))->click();
            QVERIFY2(!TokenSessao().isEmpty(), "o login não passou");
        }
        TConfiguracoes c;
        CarregarConfiguracoes(c);
        c.Estado = QStringLiteral("SP");
        c.Regime = REGIME_NAO_DESONERADO;
        c.Referencia = QStringLiteral("2021-12-01");
        SalvarConfiguracoes(c);

        TfrmPrincipal janela;
        janela.show();
        janela.findChild<QLineEdit*>(QStringLiteral("edPesquisa"))
            ->setText(QStringLiteral("CIMENTO"));
        janela.btnPesquisarClick();
        janela.btnPesquisarClick();
        janela.findChild<QLineEdit*>(QStringLiteral("edPesquisaComposicao"))
            ->setText(QStringLiteral("CHAPISCO"));
        janela.btnPesquisarComposicaoClick();

        Json r;
        QString m;
        // O catálogo dos testes do serviço é pequeno: o que importa aqui é o caminho, não o item.
        (void)AdicionarFavorito(QStringLiteral("INSUMO"), 1379, 26, QStringLiteral("2021-12-01"), r,
                                m);
        (void)VerificarFavorito(QStringLiteral("INSUMO"), 1379, 26, QStringLiteral("2021-12-01"), r,
                                m);
        (void)RemoverFavorito(QStringLiteral("insumo"),
                              r.is_object() ? r.value("favorito_id", 0) : 0, r, m);
        janela.CarregarContextosFavoritos();

        {
            TfrmDetalheInsumo insumo(nullptr, QStringLiteral("1379"), QStringLiteral("SP"),
                                     REGIME_NAO_DESONERADO, QStringLiteral("2021-12-01"));
            insumo.show();
            insumo.CarregarInsumo();
            insumo.findChild<TPainelHistorico*>()->Carregar();
            insumo.findChild<TPainelComparacao*>()->Carregar();
        }
        {
            TfrmDetalheComposicao composicao(nullptr, QStringLiteral("87886"), QStringLiteral("SP"),
                                             REGIME_NAO_DESONERADO, QStringLiteral("2021-12-01"));
            composicao.show();
            composicao.CarregarComposicao();
            composicao.CarregarExplodida();
            composicao.findChild<TPainelHistorico*>()->Carregar();
        }
        // Uma falha de propósito também não pode vazar nada.
        QVERIFY(!ConsultarComposicaoExplodida(QStringLiteral("87886"), QStringLiteral("SP"),
                                              QStringLiteral("TODOS"), QStringLiteral("x"), r, m));
    }
#endif
};

QTEST_MAIN(TstSegredosPontaAPonta)
#include "tst_segredos_ponta_a_ponta.moc"
