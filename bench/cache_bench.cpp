// Tempo de LerCache (acerto) e GravarCache com bancos de 1 000 e 100 000 páginas de resposta e
// de 1 000 000 respostas pequenas. Cada banco é preparado na primeira vez que um benchmark o
// usa, numa pasta temporária, e reaproveitado nas execuções seguintes; veja bench/README.md.

#include "cache/cache_consultas.h"
#include "relator_tempos.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace velquin;

// Sobe quando o formato das entradas geradas muda: os bancos antigos são refeitos.
constexpr int kVersaoDados = 2;
constexpr int kAmostra = 4096;

enum class TipoResposta { Pagina, Pequena };

struct Cenario {
    const char* nome;
    int quantidade;
    TipoResposta resposta;
};

const std::array<Cenario, 4> kCenarios = {{
    {"paginas_1k", 1'000, TipoResposta::Pagina},
    {"paginas_100k", 100'000, TipoResposta::Pagina},
    {"pequenas_1k", 1'000, TipoResposta::Pequena},
    {"pequenas_1M", 1'000'000, TipoResposta::Pequena},
}};

const std::array<const char*, 24> kNomes = {
    "CIMENTO PORTLAND COMPOSTO CP II-32",
    "AREIA MEDIA",
    "PEDRA BRITADA N. 1 (9,5 a 19 MM)",
    "TIJOLO CERAMICO MACICO 5X10X20 CM",
    "TUBO PVC, SOLDAVEL, DN 25 MM, AGUA FRIA",
    "JOELHO PVC, SOLDAVEL, 90 GRAUS, 25 MM",
    "CABO DE COBRE FLEXIVEL 2,5 MM2",
    "VERGALHAO CA-50, 10,0 MM",
    "ARAME RECOZIDO 18 BWG, 1,25 MM",
    "PREGO COM CABECA 18 X 27",
    "TINTA LATEX PVA BRANCA",
    "PEDREIRO",
    "SERVENTE DE OBRAS",
    "ELETRICISTA",
    "ENCANADOR",
    "CAL HIDRATADA CH-I",
    "BLOCO CERAMICO VAZADO 9 X 19 X 19 CM",
    "TELHA DE FIBROCIMENTO ONDULADA 6 MM",
    "DISJUNTOR MONOPOLAR TIPO DIN, 20 A",
    "REGISTRO DE GAVETA BRUTO, 3/4 POL",
    "CAIXA D'AGUA EM POLIETILENO, 1000 L",
    "PORTA SEMI-OCA 80 X 210 CM",
    "VIDRO TEMPERADO INCOLOR E = 8 MM",
    "BETONEIRA 400 L",
};
const std::array<const char*, 8> kUnidades = {"KG", "M3", "UN", "M", "H", "L", "M2", "SC"};
const std::array<const char*, 27> kEstados = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                              "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                              "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
const std::array<const char*, 12> kPesquisas = {"",         "cimento",  "areia",     "tubo pvc",
                                                "cabo",     "00001379", "tijolo",    "tinta",
                                                "pedreiro", "registro", "vergalhao", "telha"};

// Preço com duas casas, como o serviço manda.
double Preco(std::minstd_rand& g) {
    return static_cast<double>(50 + g() % 99950) / 100.0;
}

std::string Referencia(int i) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "2024-%02d-01", i % 12 + 1);
    return texto;
}

// Chave como as das pesquisas: texto|UF|referência|tamanho da página|página. Única por i.
QString Chave(int i) {
    const int p = static_cast<int>(kPesquisas.size());
    const int combinacoes = p * 27 * 12;
    return QString::fromUtf8(kPesquisas[i % p]) + QLatin1Char('|') +
           QLatin1String(kEstados[(i / p) % 27]) + QLatin1Char('|') +
           QString::fromStdString(Referencia(i / (p * 27))) + QStringLiteral("|100|") +
           QString::number(i / combinacoes + 1);
}

QString Tipo(int i) {
    return i % 2 ? QStringLiteral("COMPOSICAO") : QStringLiteral("INSUMO");
}

// Um registro de insumo de "dados" (os nomes não têm aspas, não precisam de escape).
void AcrescentarItem(std::string& saida, std::minstd_rand& g, int codigo, bool detalhe) {
    char texto[1024];
    int n = std::snprintf(texto, sizeof texto,
                          "{\"codigo\":\"%d\",\"nome\":\"%s\",\"unidade\":\"%s\",\"tipo\":"
                          "\"MATERIAL\",\"data_referencia\":\"2025-03-01\",\"preco_desonerado\":"
                          "%.2f,\"preco_naodesonerado\":%.2f,\"preco_semencargos\":%.2f",
                          codigo, kNomes[static_cast<std::size_t>(codigo) % kNomes.size()],
                          kUnidades[g() % kUnidades.size()], Preco(g), Preco(g), Preco(g));
    saida.append(texto, static_cast<std::size_t>(n));
    if (detalhe) {
        n = std::snprintf(
            texto, sizeof texto,
            ",\"representativo\":true,\"familia\":\"CIMENTOS E ARGAMASSAS\","
            "\"descricao_detalhada\":\"CIMENTO PORTLAND COMPOSTO CP II-32, SACO DE 50 KG, "
            "ENTREGUE NA OBRA, PARA CONCRETOS E ARGAMASSAS DE ASSENTAMENTO E REVESTIMENTO, "
            "CONFORME NBR 16697; PRECO COLETADO JUNTO A FORNECEDORES DA "
            "CAPITAL\",\"origem_preco\":\"C\","
            "\"estado\":\"%s\",\"data_referencia_anterior\":\"2025-02-01\","
            "\"variacao_preco_percentual_desonerado\":%.2f,"
            "\"variacao_preco_percentual_naodesonerado\":%.2f",
            kEstados[g() % kEstados.size()], Preco(g) / 100.0, Preco(g) / 100.0);
        saida.append(texto, static_cast<std::size_t>(n));
    }
    saida += '}';
}

std::string Envelope(int pagina, int paginas, int resultados) {
    char texto[160];
    const int n = std::snprintf(texto, sizeof texto,
                                "{\"success\":true,\"pagina\":%d,\"total_paginas\":%d,"
                                "\"total_resultados\":%d,\"dados\":[",
                                pagina, paginas, resultados);
    return std::string(texto, static_cast<std::size_t>(n));
}

// Página de 100 insumos, como a devolvida pela pesquisa: ~20 KB, que o SQLite guarda em
// cinco páginas de 4 KB (acima de ~20 300 bytes passariam a ser seis e o disco estouraria).
std::string RespostaPagina(int i) {
    std::minstd_rand g(1 + static_cast<unsigned>(i) * 2654435761u + 1);
    std::string saida = Envelope(i % 50 + 1, 50, 4987);
    saida.reserve(21 * 1024);
    for (int k = 0; k < 100; ++k) {
        if (k)
            saida += ',';
        AcrescentarItem(saida, g, 1000 + (i * 100 + k) % 99000, false);
    }
    saida += "]}";
    return saida;
}

// Resposta de um insumo com detalhe: ~0,75 KB, cinco por página do SQLite.
std::string RespostaPequena(int i) {
    std::minstd_rand g(1 + static_cast<unsigned>(i) * 2654435761u + 7);
    std::string saida = Envelope(1, 1, 1);
    AcrescentarItem(saida, g, 1000 + i % 99000, true);
    saida += "]}";
    return saida;
}

std::string Resposta(const Cenario& c, int i) {
    return c.resposta == TipoResposta::Pagina ? RespostaPagina(i) : RespostaPequena(i);
}

QString PastaRaiz() {
    const QByteArray definida = qgetenv("VELQUIN_BENCH_PASTA");
    if (!definida.isEmpty())
        return QString::fromLocal8Bit(definida);
    return QDir::tempPath() + QStringLiteral("/velquin_cache_bench");
}

QString PastaCenario(const Cenario& c) {
    return PastaRaiz() + QLatin1Char('/') + QLatin1String(c.nome);
}

// O cache acha a pasta pelo perfil do usuário; cada cenário tem o seu.
void ApontarPerfil(const Cenario& c) {
    qputenv("HOME", PastaCenario(c).toUtf8());
    qputenv("XDG_DATA_HOME", (PastaCenario(c) + QStringLiteral("/share")).toUtf8());
}

bool AbrirCenario(const Cenario& c) {
    FecharCache();
    ApontarPerfil(c);
    QString motivo;
    if (!AbrirCache(motivo)) {
        std::fprintf(stderr, "cache %s: %s\n", c.nome, motivo.toUtf8().constData());
        return false;
    }
    return true;
}

QString ArquivoMarca(const Cenario& c) {
    return PastaCenario(c) + QStringLiteral("/pronto");
}
QByteArray Marca(const Cenario& c) {
    return QByteArray::number(kVersaoDados) + ' ' + QByteArray::number(c.quantidade);
}

// Enche o banco numa conexão à parte, numa transação só e sem diário: é só preparação.
// O banco continua no formato que o programa cria (AbrirCache faz o esquema).
bool PrepararCenario(const Cenario& c) {
    QFile marca(ArquivoMarca(c));
    if (marca.open(QIODevice::ReadOnly) && marca.readAll() == Marca(c))
        return true;
    marca.close();
    QDir(PastaCenario(c)).removeRecursively();
    if (!AbrirCenario(c))
        return false;
    const std::string arquivo =
        (PastaCache() + QStringLiteral("/cache_consultas.db")).toStdString();
    FecharCache();

    const auto inicio = std::chrono::steady_clock::now();
    SQLite::Database banco(arquivo, SQLite::OPEN_READWRITE);
    banco.exec("PRAGMA journal_mode = OFF");
    banco.exec("PRAGMA synchronous = OFF");
    banco.exec("PRAGMA cache_size = -262144");
    SQLite::Transaction transacao(banco);
    SQLite::Statement inserir(banco,
                              "INSERT INTO consultas_cache (tipo, chave, resposta, atualizado_em) "
                              "VALUES (:tipo, :chave, :resposta, '2025-03-05 14:07:09')");
    std::size_t maior = 0;
    double soma = 0;
    for (int i = 0; i < c.quantidade; ++i) {
        const std::string resposta = Resposta(c, i);
        maior = std::max(maior, resposta.size());
        soma += static_cast<double>(resposta.size());
        inserir.bind(":tipo", Tipo(i).toStdString());
        inserir.bind(":chave", Chave(i).toStdString());
        inserir.bindNoCopy(":resposta", resposta);
        inserir.exec();
        inserir.reset();
    }
    transacao.commit();
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::fprintf(stderr, "preparado %s: %d entradas (média %.0f, máximo %zu bytes) em %.1f s\n",
                 c.nome, c.quantidade, soma / c.quantidade, maior, segundos);

    if (!marca.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    marca.write(Marca(c));
    return true;
}

// Cada banco é preparado (ou conferido) só quando um benchmark que o usa vai rodar: listar os
// benchmarks ou filtrar um deles não enche os 3 GB dos quatro.
std::array<int, kCenarios.size()> GBancos{}; // 0 não usado, 1 pronto, -1 falhou

bool PrepararUmaVez(const Cenario& c) {
    int& e = GBancos[static_cast<std::size_t>(&c - kCenarios.data())];
    if (e == 0)
        e = PrepararCenario(c) ? 1 : -1;
    return e == 1;
}

qint64 TamanhoEmDisco() {
    qint64 total = 0;
    QDirIterator it(PastaRaiz(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

struct Entrada {
    QString tipo;
    QString chave;
    int indice;
};

// Entradas existentes sorteadas por todo o banco, sempre as mesmas.
std::vector<Entrada> Amostra(const Cenario& c) {
    std::mt19937 g(20250301u);
    std::uniform_int_distribution<int> d(0, c.quantidade - 1);
    std::vector<Entrada> amostra;
    amostra.reserve(kAmostra);
    for (int k = 0; k < kAmostra; ++k) {
        const int i = d(g);
        amostra.push_back({Tipo(i), Chave(i), i});
    }
    return amostra;
}

// Acertos sorteados entre `conjunto` entradas existentes: 1 é a mesma página pedida de novo,
// 100 uma sessão de trabalho, kAmostra entradas espalhadas por todo o arquivo.
void LerAcerto(benchmark::State& estado, const Cenario* c, std::size_t conjunto) {
    if (!PrepararUmaVez(*c) || !AbrirCenario(*c)) {
        estado.SkipWithError("cache indisponível");
        return;
    }
    std::vector<Entrada> amostra = Amostra(*c);
    amostra.resize(conjunto);
    std::string resposta;
    std::size_t k = 0;
    int64_t bytes = 0;
    for (auto _ : estado) {
        const Entrada& e = amostra[k++ % amostra.size()];
        if (!LerCache(e.tipo, e.chave, resposta)) {
            estado.SkipWithError("falta inesperada");
            break;
        }
        bytes += static_cast<int64_t>(resposta.size());
        benchmark::DoNotOptimize(resposta.data());
    }
    estado.SetBytesProcessed(bytes);
}

// Regrava entradas existentes com o mesmo conteúdo: o banco não cresce de uma execução à outra.
void Gravar(benchmark::State& estado, const Cenario* c) {
    if (!PrepararUmaVez(*c) || !AbrirCenario(*c)) {
        estado.SkipWithError("cache indisponível");
        return;
    }
    std::vector<Entrada> amostra = Amostra(*c);
    amostra.resize(256);
    std::vector<std::string> respostas;
    for (const Entrada& e : amostra)
        respostas.push_back(Resposta(*c, e.indice));
    std::size_t k = 0;
    QString motivo;
    for (auto _ : estado) {
        const std::size_t j = k++ % amostra.size();
        if (!GravarCache(amostra[j].tipo, amostra[j].chave, respostas[j], motivo)) {
            estado.SkipWithError(motivo.toUtf8().constData());
            break;
        }
    }
}

void Registrar() {
    const std::array<std::pair<const char*, std::size_t>, 3> leituras = {
        {{"LerCache_AcertoRepetido/", 1},
         {"LerCache_AcertoSessao/", 100},
         {"LerCache_AcertoArquivo/", kAmostra}}};
    for (const auto& [nome, conjunto] : leituras)
        for (const Cenario& c : kCenarios)
            benchmark::RegisterBenchmark((nome + std::string(c.nome)).c_str(), LerAcerto, &c,
                                         conjunto)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
    for (const Cenario& c : kCenarios)
        benchmark::RegisterBenchmark((std::string("GravarCache/") + c.nome).c_str(), Gravar, &c)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    if (benchmark::ReportUnrecognizedArguments(args.Argc(), args.Argv()))
        return 1;

    benchmark::AddCustomContext("pasta_dos_bancos", PastaRaiz().toStdString());
    benchmark::AddCustomContext("resposta_pagina_bytes", std::to_string(RespostaPagina(0).size()));
    benchmark::AddCustomContext("resposta_pequena_bytes",
                                std::to_string(RespostaPequena(0).size()));

    Registrar();
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    if (std::any_of(GBancos.begin(), GBancos.end(), [](int e) { return e != 0; }))
        std::printf("\nBancos em %s: %lld MB em disco\n", PastaRaiz().toUtf8().constData(),
                    static_cast<long long>(TamanhoEmDisco() / (1024 * 1024)));
    benchmark::Shutdown();
    FecharCache();
    return 0;
}
