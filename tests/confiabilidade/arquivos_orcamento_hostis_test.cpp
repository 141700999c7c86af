// Arquivos do orçamento estragados ou hostis, abertos como a janela os abre
// (LerArquivoOrcamento): cada um é recusado com a mensagem exata, o orçamento em memória não
// muda e o arquivo fica byte a byte, e na data, como estava. Cada leitura roda num processo
// filho cujo pico de memória residente é medido pelo sistema (wait4): não passa de um pequeno
// múltiplo do tamanho do arquivo, nem nos de 64 MB que fariam a árvore JSON explodir.

#include "domain/json.h"
#include "orcamento/arquivo_orcamento.h"
#include "support/memoria_processo.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velquin;

namespace {

// Sob o AddressSanitizer a memória sombra e a quarentena dos blocos liberados entram na
// residente: o teto só vale no build comum.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SOB_ASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SOB_ASAN = true;
#else
constexpr bool SOB_ASAN = false;
#endif
#else
constexpr bool SOB_ASAN = false;
#endif

constexpr qint64 MIB = 1024 * 1024;
constexpr qint64 LIMITE = TAMANHO_MAXIMO_ARQUIVO_ORCAMENTO;
// O teto da leitura: 4 vezes o arquivo (o texto lido, e um texto do tamanho dele que o parser
// monta e dobra antes de o limite o recusar: o velho e o novo juntos na última dobra) e mais a
// árvore do que os limites deixam entrar antes de recusar.
constexpr qint64 MULTIPLO_MEMORIA = 4;
constexpr qint64 FOLGA_MEMORIA = 48 * MIB;

const char* const CABECALHO =
    "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"programa\":\"Velquin Consulta 1.1.4\","
    "\"contexto\":{\"estado\":\"SP\",\"data_referencia\":\"2025-03-01\",\"bdi\":25.5,"
    "\"regime\":\"DESONERADO\"},\"linhas\":[";
const char* const ITEM = "{\"tipo\":\"INSUMO\",\"codigo\":\"1379\",\"descricao\":\"CIMENTO\","
                         "\"unidade\":\"KG\",\"quantidade\":1}";

// Um arquivo: o início, um trecho repetido e o fim; os grandes são escritos aos pedaços.
struct TCasoHostil {
    const char* Nome;
    QByteArray Inicio;
    QByteArray Repetido;
    qint64 Vezes;
    QByteArray Fim;
    QString Mensagem; // %1: o nome do arquivo
};

// O nome do caso nas falhas, no lugar dos bytes da estrutura.
void PrintTo(const TCasoHostil& caso, std::ostream* saida) {
    *saida << caso.Nome;
}

QString Danificado(const char* motivo) {
    return QStringLiteral("O arquivo %1 está danificado e não pode ser aberto (") +
           QString::fromUtf8(motivo) + QStringLiteral(").");
}

const QString NAO_E = QStringLiteral("O arquivo %1 não é um orçamento do Velquin Consulta.");
const QString INVALIDO = Danificado("o texto JSON está incompleto ou inválido");

// Quantas vezes o trecho cabe entre o início e o fim sem passar do tamanho dado.
qint64 Ate(qint64 tamanho, const QByteArray& inicio, const QByteArray& repetido,
           const QByteArray& fim) {
    return (tamanho - inicio.size() - fim.size()) / repetido.size();
}

TCasoHostil Simples(const char* nome, const QByteArray& conteudo, const QString& mensagem) {
    return {nome, conteudo, {}, 0, {}, mensagem};
}

TCasoHostil Linhas(const char* nome, const QByteArray& linhas, const char* motivo) {
    return {nome, CABECALHO + linhas, {}, 0, "]}", Danificado(motivo)};
}

// Os grandes têm 16 MiB, ou o tamanho dado (os de 64 MB vão até o limite do arquivo).
TCasoHostil Cheio(const char* nome, const QByteArray& inicio, const QByteArray& repetido,
                  const QByteArray& fim, const QString& mensagem, qint64 tamanho = 16 * MIB) {
    return {nome, inicio, repetido, Ate(tamanho, inicio, repetido, fim), fim, mensagem};
}

QByteArray Item(const char* membro, const char* valor) {
    QByteArray item(ITEM);
    item.chop(1);
    return item + ",\"" + membro + "\":" + valor + "}";
}

QByteArray ItemSem(const char* membro) {
    Json j = Json::parse(ITEM);
    j.erase(membro);
    return QByteArray::fromStdString(j.dump());
}

QByteArray Contexto(const char* contexto) {
    return QByteArray("{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":") + contexto +
           ",\"linhas\":[]}";
}

std::vector<TCasoHostil> Casos() {
    const QByteArray cabecalho(CABECALHO);
    return {
        // Não são orçamentos.
        Simples("vazio", "", NAO_E),
        Simples("so_bom", "\xEF\xBB\xBF", NAO_E),
        Simples("png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", NAO_E),
        Simples("zip", QByteArray("PK\x03\x04\x14\0\0\0", 8), NAO_E),
        Simples("planilha", "Código;Quantidade\r\n1379;2\r\n", NAO_E),
        Simples("html", "<!DOCTYPE html><html><body>{}</body></html>", NAO_E),
        Simples("lista", "[1,2,3]", NAO_E),
        Simples("outro_json", "{\"success\":true,\"dados\":[]}", NAO_E),
        Simples("formato_numero", "{\"formato\":1,\"versao\":1}", NAO_E),
        Simples("utf16", QByteArray("\xFF\xFE{\0\"\0f\0o\0r\0m\0a\0t\0o\0\"\0", 22), NAO_E),
        Cheio("zeros", {}, QByteArray(4096, '\0'), {}, NAO_E),
        Cheio("lista_de_numeros", "[", "0,", "0]", NAO_E),
        Cheio("lista_de_textos_64_mb", "[", "\"\",", "\"\"]", NAO_E, LIMITE),
        // Danificados no texto JSON.
        Simples("cortado", cabecalho + ITEM + ",{\"tipo\":\"ETA", INVALIDO),
        Simples("utf8_invalido", cabecalho + Item("x", "\"\xC3\x28\"") + "]}", INVALIDO),
        Simples("nul_cru", cabecalho + QByteArray("\"a\0b\"]}", 7), INVALIDO),
        Simples("duas_raizes", cabecalho + "]}{}", INVALIDO),
        Simples("virgula_sobrando", cabecalho + ITEM + ",]}", INVALIDO),
        Cheio("aninhamento", cabecalho, "[", {}, INVALIDO),
        Cheio("textos_e_cortado", cabecalho, "\"\",", "\"", INVALIDO),
        // Danificados no conteúdo.
        Simples("sem_versao", "{\"formato\":\"velquin-orcamento\",\"linhas\":[]}",
                Danificado("sem a versão do formato")),
        Simples("versao_texto", "{\"formato\":\"velquin-orcamento\",\"versao\":\"1\"}",
                Danificado("sem a versão do formato")),
        Simples("versao_zero", "{\"formato\":\"velquin-orcamento\",\"versao\":0}",
                Danificado("sem a versão do formato")),
        Simples("sem_contexto", "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"linhas\":[]}",
                Danificado("sem o campo \"contexto\"")),
        Simples("contexto_lista", Contexto("[]"), Danificado("o contexto não é um objeto")),
        Simples("estado", Contexto("{\"estado\":\"XX\"}"),
                Danificado("estado desconhecido \"XX\"")),
        Simples("referencia",
                Contexto("{\"estado\":\"SP\",\"data_referencia\":\"2025-13-01\",\"bdi\":0}"),
                Danificado("referência inválida \"2025-13-01\"")),
        Simples("bdi_negativo", Contexto("{\"estado\":\"SP\",\"data_referencia\":\"\",\"bdi\":-1}"),
                Danificado("BDI inválido")),
        Simples("regime",
                Contexto("{\"estado\":\"SP\",\"data_referencia\":\"\",\"bdi\":0,\"regime\":\"X\"}"),
                Danificado("regime desconhecido \"X\"")),
        Simples("sem_linhas",
                "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":{\"estado\":\"SP\","
                "\"data_referencia\":\"\",\"bdi\":0,\"regime\":\"DESONERADO\"}}",
                Danificado("sem o campo \"linhas\"")),
        Linhas("tipo", "{\"tipo\":\"SERVICO\"}", "linha 1: tipo desconhecido \"SERVICO\""),
        Linhas("sem_codigo", ItemSem("codigo"), "linha 1: sem o campo \"codigo\""),
        Linhas("codigo_letras", Item("codigo", "\"12a\""), "linha 1: código inválido \"12a\""),
        Linhas("codigo_longo", Item("codigo", "\"12345678901\""),
               "linha 1: código inválido \"12345678901\""),
        Linhas("quantidade_negativa", Item("quantidade", "-1"), "linha 1: quantidade inválida"),
        Linhas("quantidade_enorme", Item("quantidade", "1e308"), "linha 1: quantidade inválida"),
        Linhas("preco_texto", Item("preco_desonerado", "\"abc\""),
               "linha 1: preço inválido em \"preco_desonerado\""),
        Linhas("preco_acima", Item("preco_desonerado", "1e12"),
               "linha 1: preço inválido em \"preco_desonerado\""),
        Linhas("linha_numero", "7", "linha 1: não é um objeto"),
        Linhas("valores_demais", Item("x", "[1,2,3,4,5,6,7,8,9,10,11,12]"),
               "linha 1: mais de 16 valores"),
        Linhas("descricao_longa",
               "{\"tipo\":\"ETAPA\",\"descricao\":\"" + QByteArray(4001, 'A') + "\"}",
               "linha 1: o campo \"descricao\" tem mais de 4.000 caracteres"),
        // Grandes: cada um passa de um limite muito antes do fim.
        Cheio("linhas_vazias_64_mb", cabecalho, "\"\",", "\"\"]}",
              Danificado("linha 1: não é um objeto"), LIMITE),
        Cheio("linhas_vazias_uma_por_linha_64_mb", cabecalho, "\n  \"\",", "\n  \"\"\n]}",
              Danificado("linha 1: não é um objeto"), LIMITE),
        Cheio("etapas_demais", cabecalho, "{\"tipo\":\"ETAPA\",\"descricao\":\"\"},",
              "{\"tipo\":\"ETAPA\",\"descricao\":\"\"}]}", Danificado("mais de 100.000 linhas")),
        {"descricao_de_40_mb", cabecalho + "{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"",
         "CIMENTO ", 5 * MIB, "\",\"unidade\":\"KG\",\"quantidade\":1}]}",
         Danificado("linha 1: o campo \"descricao\" tem mais de 4.000 caracteres")},
        Cheio("unidade_de_64_mb", cabecalho + "{\"tipo\":\"INSUMO\",\"unidade\":\"", "M", "\"}]}",
              Danificado("linha 1: o campo \"unidade\" tem mais de 20 caracteres"), LIMITE),
        Cheio("linha_com_membros", cabecalho + "{\"tipo\":\"ETAPA\"", ",\"a\":\"\"", "}]}",
              Danificado("linha 1: mais de 16 valores")),
        Cheio("programa_enorme", "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"programa\":[",
              "\"\",", "\"\"],\"linhas\":[]}", Danificado("mais de 256 valores fora das linhas")),
        Cheio("contexto_enorme",
              "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":{\"estado\":\"SP\"",
              ",\"a\":0", "},\"linhas\":[]}", Danificado("mais de 256 valores fora das linhas")),
        Cheio("versao_nova_enorme", "{\"formato\":\"velquin-orcamento\",\"versao\":9,\"linhas\":[",
              "\"\",", "\"\"]}",
              QStringLiteral("O arquivo %1 foi gravado por uma versão mais nova do Velquin "
                             "Consulta (formato 9) e não pode ser aberto nesta versão. Atualize o "
                             "programa para abri-lo.")),
        {"maior_que_64_mb",
         {},
         QByteArray(MIB, ' '),
         64,
         "{}",
         QStringLiteral("O arquivo %1 é grande demais para ser um orçamento (mais de 64 MB).")},
    };
}

void Escrever(const QString& caminho, const TCasoHostil& caso) {
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(caso.Inicio);
    // Aos pedaços de até 1 MiB: o teste não segura o arquivo inteiro na memória.
    const qint64 porPedaco =
        caso.Repetido.isEmpty() ? 0 : std::max<qint64>(1, MIB / caso.Repetido.size());
    const QByteArray pedaco = caso.Repetido.repeated(porPedaco);
    for (qint64 feitos = 0; feitos < caso.Vezes; feitos += porPedaco)
        arquivo.write(feitos + porPedaco <= caso.Vezes
                          ? pedaco
                          : caso.Repetido.repeated(caso.Vezes - feitos));
    arquivo.write(caso.Fim);
    ASSERT_TRUE(arquivo.flush());
}

// O conteúdo e a data de um arquivo, lidos aos pedaços.
QByteArray Marca(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    resumo.addData(&arquivo);
    const QFileInfo info(caminho);
    return resumo.result() + QByteArray::number(info.size()) +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

TOrcamento Aberto() {
    TOrcamento o;
    o.Linhas = {NovaEtapa(QStringLiteral("Fundações"))};
    return o;
}

struct TLeituraFilho {
    bool Abriu = true;
    bool OrcamentoIntacto = false;
    QString Mensagem;
    qint64 PicoBytes = 0; // memória residente máxima do filho
};

// A leitura num processo filho, que devolve o resultado por um cano; o pico vem do wait4.
TLeituraFilho LerNoFilho(const QString& caminho) {
    int cano[2];
    if (::pipe(cano) != 0)
        return {};
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(cano[0]);
        ::alarm(120); // uma leitura presa vira falha, não um teste que nunca acaba
        TOrcamento orcamento = Aberto();
        QString mensagem;
        const bool abriu = LerArquivoOrcamento(caminho, orcamento, mensagem);
        const QByteArray saida = QByteArray(abriu ? "1" : "0") +
                                 (orcamento.Linhas == Aberto().Linhas ? "1" : "0") +
                                 mensagem.toUtf8();
        for (qsizetype feito = 0; feito < saida.size();) {
            const ssize_t n =
                ::write(cano[1], saida.constData() + feito, size_t(saida.size() - feito));
            if (n <= 0)
                break;
            feito += n;
        }
        ::_exit(0);
    }
    ::close(cano[1]);
    QByteArray recebido;
    char bloco[4096];
    for (ssize_t n; (n = ::read(cano[0], bloco, sizeof bloco)) > 0;)
        recebido.append(bloco, n);
    ::close(cano[0]);
    int estado = 0;
    struct rusage uso {};
    ::wait4(filho, &estado, 0, &uso);
    TLeituraFilho leitura;
    if (!WIFEXITED(estado) || recebido.size() < 2)
        return leitura;
    leitura.Abriu = recebido[0] == '1';
    leitura.OrcamentoIntacto = recebido[1] == '1';
    leitura.Mensagem = QString::fromUtf8(recebido.mid(2));
    leitura.PicoBytes = qint64(uso.ru_maxrss) * 1024;
    return leitura;
}

class ArquivoHostil : public testing::TestWithParam<TCasoHostil> {
protected:
    QTemporaryDir FPasta;
};

TEST_P(ArquivoHostil, RecusadoIntactoEComMemoriaLimitada) {
    const TCasoHostil& caso = GetParam();
    const QString nome = QString::fromUtf8(caso.Nome) + QStringLiteral(".orcamento");
    const QString caminho = FPasta.filePath(nome);
    Escrever(caminho, caso);
    const qint64 tamanho = QFileInfo(caminho).size();
    const QByteArray antes = Marca(caminho);
    const qint64 base = qint64(teste::ResidenteKb(::getpid())) * 1024;

    const TLeituraFilho leitura = LerNoFilho(caminho);

    EXPECT_FALSE(leitura.Abriu);
    EXPECT_EQ(leitura.Mensagem, caso.Mensagem.arg(nome));
    EXPECT_TRUE(leitura.OrcamentoIntacto);
    EXPECT_EQ(Marca(caminho), antes);
    const qint64 teto = base + MULTIPLO_MEMORIA * std::min(tamanho, LIMITE) + FOLGA_MEMORIA;
    if (!SOB_ASAN) {
        EXPECT_LE(leitura.PicoBytes, teto)
            << "pico de " << leitura.PicoBytes / MIB << " MiB para um arquivo de " << tamanho / MIB
            << " MiB (o teste tinha " << base / MIB << " MiB)";
    }
}

INSTANTIATE_TEST_SUITE_P(Confiabilidade, ArquivoHostil, testing::ValuesIn(Casos()),
                         [](const testing::TestParamInfo<TCasoHostil>& info) {
                             return std::string(info.param.Nome);
                         });

// Um FIFO prenderia a janela no open; um link para um dispositivo não tem fim.
TEST(ArquivoHostilEspecial, FifoEDispositivoNaoSaoAbertos) {
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("fifo.orcamento"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = pasta.filePath(QStringLiteral("zero.orcamento"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& caminho : {fifo, zero}) {
        const TLeituraFilho leitura = LerNoFilho(caminho);
        EXPECT_FALSE(leitura.Abriu);
        EXPECT_EQ(leitura.Mensagem, QStringLiteral("Não foi possível abrir o arquivo %1.")
                                        .arg(QFileInfo(caminho).fileName()));
    }
}

} // namespace
