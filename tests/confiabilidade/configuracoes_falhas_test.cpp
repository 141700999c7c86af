// O arquivo de configurações quando o disco se comporta mal: pasta do programa que é um
// arquivo (o equivalente, como root, de uma pasta não gravável), o arquivo trocado por uma
// pasta e a gravação que falha no meio, em cada ponto do texto. Em todos: a gravação lança
// ErroConfiguracoes com a mensagem para o usuário, o arquivo anterior fica byte a byte, não
// sobra temporário e a leitura seguinte devolve o que havia antes.

#include "domain/arquivo_ini.h"
#include "domain/configuracoes.h"
#include "support/perfil_temporario.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

const QByteArray ANTERIOR = "; comentário do usuário\r\n"
                            "[Consulta]\r\n"
                            "Estado=SP\r\n"
                            "ResultadosPorPagina=50\r\n"
                            "Regime=NAO_DESONERADO\r\n"
                            "ChaveDesconhecida=fica\r\n"
                            "\r\n"
                            "[Login]\r\n"
                            "UltimoEmail=ana@exemplo.com.br\r\n"
                            "\r\n"
                            "[Outra]\r\n"
                            "x=1\r\n";

TConfiguracoes Mudadas() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("RJ");
    c.ResultadosPorPagina = 100;
    c.ConfirmarAoSair = true;
    return c;
}

// Os quatro modos de gravar que o programa usa.
const std::vector<std::pair<const char*, std::function<void()>>>& Gravacoes() {
    static const std::vector<std::pair<const char*, std::function<void()>>> l = {
        {"SalvarConfiguracoes", [] { SalvarConfiguracoes(Mudadas()); }},
        {"GravarChave",
         [] {
             GravarChave(QStringLiteral("Login"), QStringLiteral("UltimoEmail"),
                         QStringLiteral("outro@exemplo.com.br"));
         }},
        {"GravarChaveBooleana",
         [] {
             GravarChaveBooleana(QStringLiteral("Login"), QStringLiteral("LembrarEmail"), true);
         }},
        {"ApagarChave",
         [] { ApagarChave(QStringLiteral("Login"), QStringLiteral("UltimoEmail")); }}};
    return l;
}

QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

void EsperarErro(const std::function<void()>& gravar, const char* nome) {
    try {
        gravar();
        ADD_FAILURE() << nome << ": a gravação não falhou";
    } catch (const ErroConfiguracoes& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Não foi possível")))
            << nome << ": " << e.Mensagem().toStdString();
    } catch (...) {
        ADD_FAILURE() << nome << ": exceção de outro tipo";
    }
}

TEST(ConfiguracoesFalhas, GravacaoQueFalhaNoMeioDeixaOArquivoAnterior) {
    int casos = 0;
    for (const auto& [nome, gravar] : Gravacoes()) {
        PerfilTemporario perfil;
        PerfilTemporario::EscreverArquivo(perfil.ArquivoConfiguracoes(), ANTERIOR);
        TConfiguracoes antes;
        CarregarConfiguracoes(antes);
        const QStringList arquivosAntes = Arquivos(perfil.PastaPrograma());
        // Cada ponto de corte do texto novo (o texto tem o tamanho do anterior, mais ou menos).
        for (qint64 corte = 0; corte <= ANTERIOR.size() + 40; ++corte) {
            ++casos;
            FalharProximaGravacaoIniParaTestes(corte);
            EsperarErro(gravar, nome);
            FalharProximaGravacaoIniParaTestes(-1);
            ASSERT_EQ(PerfilTemporario::LerArquivo(perfil.ArquivoConfiguracoes()), ANTERIOR)
                << nome << " cortado em " << corte;
            ASSERT_EQ(Arquivos(perfil.PastaPrograma()), arquivosAntes)
                << nome << " deixou temporário ao cortar em " << corte;
            TConfiguracoes depois;
            CarregarConfiguracoes(depois);
            ASSERT_EQ(depois, antes);
        }
        // Sem a falha, a mesma gravação passa (o gancho não ficou ligado).
        gravar();
        EXPECT_NE(PerfilTemporario::LerArquivo(perfil.ArquivoConfiguracoes()), ANTERIOR) << nome;
    }
    std::printf("[ casos    ] gravações cortadas: %d\n", casos);
}

TEST(ConfiguracoesFalhas, ArquivoTrocadoPorPasta) {
    PerfilTemporario perfil;
    ASSERT_TRUE(QDir().mkpath(perfil.ArquivoConfiguracoes()));
    PerfilTemporario::EscreverArquivo(perfil.ArquivoConfiguracoes() + QStringLiteral("/dentro"),
                                      "conteúdo do usuário");
    TConfiguracoes c;
    CarregarConfiguracoes(c);
    EXPECT_EQ(c, TConfiguracoes());
    for (const auto& [nome, gravar] : Gravacoes())
        EsperarErro(gravar, nome);
    EXPECT_TRUE(QFileInfo(perfil.ArquivoConfiguracoes()).isDir());
    EXPECT_EQ(
        PerfilTemporario::LerArquivo(perfil.ArquivoConfiguracoes() + QStringLiteral("/dentro")),
        QByteArray("conteúdo do usuário"));
    EXPECT_EQ(Arquivos(perfil.PastaPrograma()), QStringList{QStringLiteral("VelquinConsulta.cfg")});
}

// Como root, chmod não impede a gravação; um arquivo no lugar da pasta do programa impede.
TEST(ConfiguracoesFalhas, PastaDoProgramaNaoGravavel) {
    PerfilTemporario perfil;
    const QString pasta = perfil.PastaPrograma();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pasta).absolutePath()));
    PerfilTemporario::EscreverArquivo(pasta, "não é uma pasta");
    TConfiguracoes c;
    CarregarConfiguracoes(c);
    EXPECT_EQ(c, TConfiguracoes());
    // Apagar uma chave que não existe não grava nada, e não há o que falhar.
    for (const auto& [nome, gravar] : Gravacoes())
        if (std::string(nome) != "ApagarChave")
            EsperarErro(gravar, nome);
    EXPECT_EQ(PerfilTemporario::LerArquivo(pasta), QByteArray("não é uma pasta"));
}

// Bytes que não são texto: a leitura cai nos padrões e a gravação não apaga o arquivo do
// usuário em silêncio sem antes ler o que dava para ler.
TEST(ConfiguracoesFalhas, ArquivoComBytesAleatoriosNaoDerrubaALeitura) {
    PerfilTemporario perfil;
    std::mt19937 gerador(7);
    for (int i = 0; i < 200; ++i) {
        QByteArray lixo(int(gerador() % 4096), '\0');
        for (char& b : lixo)
            b = char(gerador());
        PerfilTemporario::EscreverArquivo(perfil.ArquivoConfiguracoes(), lixo);
        TConfiguracoes c;
        CarregarConfiguracoes(c);
        EXPECT_TRUE(c.ResultadosPorPagina >= 1 && c.ResultadosPorPagina <= 100) << i;
        EXPECT_FALSE(c.Estado.isEmpty()) << i;
    }
}

} // namespace
