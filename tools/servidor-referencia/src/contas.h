#pragma once

// Contas, sessões e favoritos do serviço (banco próprio, separado do catálogo reimportável).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
}

namespace velquin::referencia {

struct TFavorito {
    int64_t Id = 0;   // número do favorito na conta (1, 2, 3...), o "favorito_id" do protocolo
    std::string Tipo; // "insumo" ou "composicao"
    int Codigo = 0;
    std::optional<int> EstadoId;
    std::string DataReferencia; // "" quando não definida
};

// Favoritos de uma conta, insumos e composições juntos. Sem teto, uma conta enchia o banco e a
// lista dela pesava em todas as outras; com ele, a página sai do índice em microssegundos.
inline constexpr int MAXIMO_FAVORITOS_POR_CONTA = 1000;

// Recorte dos favoritos de um tipo que a lista do cliente pede.
struct TFiltroFavoritos {
    std::optional<int> EstadoId; // só os desse estado
    std::string Data;            // só os dessa referência ("" não recorta)
    bool SemContexto = false;    // só os sem estado ou sem referência
};

// Estado e referência de favoritos (referência "" quando não definida).
using TContextoFavoritos = std::pair<std::optional<int>, std::string>;

// Relógio das validades e das falhas guardadas no banco: segundos desde a época.
int64_t AgoraEmSegundos();

// Falhas de login guardadas por chave (hash da conta ou do endereço), ver bloqueio_login.h.
struct TFalhasLogin {
    std::string Chave;
    int Falhas = 0;
    int64_t Primeira = 0; // segundos desde a época
    int64_t Ultima = 0;   // a falha mais recente (0 num banco de antes: vale a primeira)
};

class TLeitoresSessao;

class TContas {
public:
    TContas(const std::string& banco, int validadeSessaoSegundos);
    ~TContas();
    TContas(const TContas&) = delete;
    TContas& operator=(const TContas&) = delete;

    // Cria a conta ou troca a senha de uma existente (e-mail sem diferença de maiúsculas).
    void DefinirConta(const std::string& email, const std::string& senha);
    // Conta das credenciais; nulo para e-mail desconhecido ou senha errada (o custo é o mesmo).
    std::optional<int64_t> VerificarSenha(const std::string& email, const std::string& senha);
    // Abre uma sessão e devolve o token; só o hash dele fica no banco.
    std::string AbrirSessao(int64_t conta);
    std::optional<int64_t> ContaDoToken(const std::string& token);

    std::optional<int64_t> ProcurarFavorito(int64_t conta, const std::string& tipo, int codigo,
                                            std::optional<int> estadoId, const std::string& data);
    // Devolve o número do favorito na conta, novo ou já existente no mesmo contexto; nulo, sem
    // gravar, quando é novo e a conta já tem MAXIMO_FAVORITOS_POR_CONTA.
    std::optional<int64_t> AdicionarFavorito(int64_t conta, const std::string& tipo, int codigo,
                                             std::optional<int> estadoId, const std::string& data);
    bool RemoverFavorito(int64_t conta, const std::string& tipo, int64_t numero);
    int ContarFavoritos(int64_t conta, const std::string& tipo,
                        const TFiltroFavoritos& filtro = {});
    // Na ordem em que foram adicionados, a partir do `inicio`-ésimo (0 é o primeiro), no máximo
    // `quantos` (negativo: todos). A página sai do índice do banco sem ler as anteriores.
    std::vector<TFavorito> Favoritos(int64_t conta, const std::string& tipo,
                                     const TFiltroFavoritos& filtro = {}, int inicio = 0,
                                     int quantos = -1);
    // Os contextos distintos dos favoritos do tipo, na ordem do primeiro favorito de cada um.
    std::vector<TContextoFavoritos> ContextosFavoritos(int64_t conta, const std::string& tipo);

    std::vector<TFalhasLogin> FalhasLogin();
    void GravarFalhasLogin(const TFalhasLogin& falhas);
    void ApagarFalhasLogin(const std::vector<std::string>& chaves); // numa transação

private:
    std::optional<int64_t> ProcurarFavoritoTravado(int64_t conta, const std::string& tipo,
                                                   int codigo, std::optional<int> estadoId,
                                                   const std::string& data);

    std::mutex FTrava; // escritas e leituras pelo FDb; a conferência do token não passa por ela
    std::unique_ptr<SQLite::Database> FDb;
    std::unique_ptr<TLeitoresSessao> FLeitores; // destruídos antes do escritor
    int FValidade;
    std::string FSalFalso; // para e-mails desconhecidos custarem o mesmo que os conhecidos
};

} // namespace velquin::referencia
