#include "cache/cache_consultas.h"

#include "cache/banco_cache.h"
#include "domain/arquivos_privados.h"
#include "domain/configuracoes.h"

#include <QDateTime>
#include <SQLiteCpp/Exception.h>
#include <cstdio>
#include <exception>
#include <sqlite3.h>
#include <string_view>

namespace velquin {

namespace {

constexpr const char* kCriarTabela =
    "CREATE TABLE IF NOT EXISTS consultas_cache (id INTEGER PRIMARY KEY AUTOINCREMENT, tipo TEXT "
    "NOT NULL, chave TEXT NOT NULL, resposta TEXT NOT NULL, atualizado_em TEXT NOT NULL, "
    "UNIQUE(tipo, chave))";
constexpr const char* kCriarIndice =
    "CREATE INDEX IF NOT EXISTS idx_cache_tipo ON consultas_cache(tipo)";
constexpr std::string_view kGravar =
    "INSERT OR REPLACE INTO consultas_cache (tipo, chave, resposta, atualizado_em) VALUES "
    "(:tipo, :chave, :resposta, :atualizado_em)";
constexpr std::string_view kLer =
    "SELECT resposta FROM consultas_cache WHERE tipo = :tipo AND chave = :chave LIMIT 1";
constexpr std::string_view kLimpar = "DELETE FROM consultas_cache";

const char* const kArquivoBanco = "cache_consultas.db";

// Falha ao criar a pasta: a mensagem já é a que o usuário vê.
class ErroPastaCache : public std::exception {
public:
    const char* what() const noexcept override {
        return "Não foi possível criar a pasta do cache.";
    }
};

QString MensagemDe(const std::exception& erro) {
    return QString::fromUtf8(erro.what());
}

// O que o usuário lê quando limpar o cache falha, pelo código do SQLite; o texto técnico do
// motor ("database is locked") vai só para o stderr.
QString MotivoParaUsuario(const std::exception& erro) {
    if (dynamic_cast<const ErroPastaCache*>(&erro))
        return MensagemDe(erro);
    std::fprintf(stderr, "cache local: %s\n", erro.what());
    std::fflush(stderr);
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&erro);
    switch (sqlite ? sqlite->getErrorCode() & 0xFF : -1) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("O cache está em uso por outro programa.");
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return QStringLiteral("Sem permissão para alterar o arquivo do cache.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("O arquivo do cache não pôde ser aberto.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo do cache está danificado.");
    case SQLITE_FULL:
        return QStringLiteral("O disco está cheio.");
    case SQLITE_IOERR:
        return QStringLiteral("Erro de leitura ou gravação no disco.");
    default:
        return QStringLiteral("Erro inesperado no banco de dados do cache.");
    }
}

void CriarObjetos(cache::TBancoCache& banco, const QString& arquivo) {
    // O SQLite criaria o banco conforme a umask; criado antes, só para o dono, os diários herdam
    // as permissões dele.
    CriarArquivoPrivadoSeFaltar(arquivo);
    // Sem pragmas e sem tempo de espera: valem os padrões do SQLite.
    banco.Conexao = std::make_unique<SQLite::Database>(
        arquivo.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    banco.Transacao = std::make_unique<cache::TTransacaoCache>(*banco.Conexao);
    banco.Instrucao = std::make_unique<cache::TInstrucaoCache>(*banco.Conexao, *banco.Transacao);
}

} // namespace

QString PastaCache() {
    return PastaAplicacao() + QStringLiteral("/VelquinConsulta");
}

bool CacheDisponivel() {
    return cache::Banco().Disponivel;
}

void FecharCache() {
    cache::Banco().Liberar();
}

namespace {

// Toda operação do cache passa por aqui: abre a transação, roda "operacao" com a instrução, fecha
// o resultado e confirma. Em falha desfaz o que ficou aberto e deixa a exceção seguir, para que
// cada operação diga o motivo do seu jeito.
template <typename Operacao> void NaTransacao(cache::TBancoCache& banco, Operacao&& operacao) {
    try {
        banco.Instrucao->FecharResultado();
        banco.Transacao->Iniciar();
        operacao(*banco.Instrucao);
        banco.Instrucao->FecharResultado();
        banco.Transacao->Confirmar();
    } catch (...) {
        banco.Instrucao->FecharResultado();
        banco.Transacao->Desfazer();
        throw;
    }
}

// Pasta, conexão, tabela e índice; lança em qualquer falha.
void AbrirOuLancar(cache::TBancoCache& banco) {
    const QString pasta = PastaCache();
    if (!CriarPastaPrivada(pasta))
        throw ErroPastaCache();
    if (!banco.Conexao)
        CriarObjetos(banco, pasta + QLatin1Char('/') + QLatin1String(kArquivoBanco));
    // Um arquivo que não é banco só se revela aqui, no primeiro comando que lê o disco.
    NaTransacao(banco, [&](cache::TInstrucaoCache&) {
        banco.Conexao->exec(kCriarTabela);
        banco.Conexao->exec(kCriarIndice);
    });
    banco.Disponivel = true;
}

} // namespace

bool AbrirCache(QString& motivo) {
    motivo.clear();
    auto& banco = cache::Banco();
    if (banco.Disponivel && banco.Conexao)
        return true;
    try {
        AbrirOuLancar(banco);
        return true;
    } catch (const std::exception& erro) {
        motivo = MensagemDe(erro);
        banco.Disponivel = false;
        return false;
    }
}

bool GravarCache(const QString& tipo, const QString& chave, const std::string& resposta,
                 QString& motivo) {
    motivo.clear();
    auto& banco = cache::Banco();
    if (!banco.Disponivel && !AbrirCache(motivo))
        return false;
    try {
        const std::string agora = QDateTime::currentDateTime()
                                      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                      .toStdString();
        NaTransacao(banco, [&](cache::TInstrucaoCache& instrucao) {
            SQLite::Statement& gravar = instrucao.Preparar(kGravar);
            gravar.bind(":tipo", tipo.toStdString());
            gravar.bind(":chave", chave.toStdString());
            // A resposta pode ter centenas de KB: ligada sem cópia, solta logo após o exec.
            gravar.bindNoCopy(":resposta", resposta);
            gravar.bind(":atualizado_em", agora);
            gravar.exec();
        });
        return true;
    } catch (const std::exception& erro) {
        motivo = MensagemDe(erro);
        return false;
    }
}

bool LerCache(const QString& tipo, const QString& chave, std::string& resposta) {
    resposta.clear();
    auto& banco = cache::Banco();
    if (!banco.Disponivel)
        return false;
    try {
        NaTransacao(banco, [&](cache::TInstrucaoCache& instrucao) {
            SQLite::Statement& ler = instrucao.Preparar(kLer);
            ler.bind(":tipo", tipo.toStdString());
            ler.bind(":chave", chave.toStdString());
            if (ler.executeStep()) {
                const SQLite::Column coluna = ler.getColumn(0);
                resposta.assign(coluna.getText(), static_cast<std::size_t>(coluna.getBytes()));
            }
        });
        return !resposta.empty();
    } catch (const std::exception&) {
        // Para quem busca, erro de leitura é só uma falta: a página vem do serviço.
        resposta.clear();
        return false;
    }
}

bool LimparCache(QString& motivo) {
    motivo.clear();
    auto& banco = cache::Banco();
    try {
        if (!banco.Disponivel)
            AbrirOuLancar(banco);
        NaTransacao(banco,
                    [](cache::TInstrucaoCache& instrucao) { instrucao.Preparar(kLimpar).exec(); });
        return true;
    } catch (const std::exception& erro) {
        motivo = MotivoParaUsuario(erro);
        return false;
    }
}

} // namespace velquin
