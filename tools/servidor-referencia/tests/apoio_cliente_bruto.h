#pragma once

// Um cliente hostil para os testes de ataque: TCP mudo, TLS com os bytes escolhidos a dedo e
// origem em qualquer 127.x.y.z (outro "endereço" para os limites por endereço), com prazos em
// toda leitura e escrita.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace velquin::referencia::teste {

struct TRespostaBruta {
    int Status = 0;
    std::string Cabecalho; // linha de status e campos, sem a linha vazia
    std::string Corpo;
    bool Fechar = false; // "Connection: close"
};

// Respostas HTTP/1.1 completas nos bytes (enquadradas pelo Content-Length), na ordem.
std::vector<TRespostaBruta> SepararRespostas(const std::string& bytes);

class TConexaoBruta {
public:
    // Conecta 127.0.0.1:porta a partir de "origem"; lança std::runtime_error se falhar.
    explicit TConexaoBruta(int porta, const std::string& origem = "127.0.0.1");
    ~TConexaoBruta();
    TConexaoBruta(TConexaoBruta&& outra) noexcept;
    TConexaoBruta(const TConexaoBruta&) = delete;
    TConexaoBruta& operator=(const TConexaoBruta&) = delete;

    // Aperto de mão TLS verificando o servidor pela AC; falso se falhar.
    bool Tls(const std::string& ca, int prazoMs = 5000);
    // Escreve tudo (por TLS, depois do aperto de mão); falso se a conexão caiu ou travou.
    bool Enviar(std::string_view bytes, int prazoMs = 5000);
    // Lê até o servidor fechar ou o prazo vencer.
    std::string LerAteFechar(int prazoMs);
    // Lê uma resposta inteira; nulo se a conexão fechou ou o prazo venceu antes.
    std::optional<TRespostaBruta> LerResposta(int prazoMs);
    // Verdadeiro quando há bytes do servidor para ler dentro do prazo.
    bool ChegouAlgo(int prazoMs);
    // Verdadeiro se o servidor fechou a conexão dentro do prazo (nenhum byte a mais conta).
    bool FechadaPeloServidor(int prazoMs);

private:
    // Bytes lidos (0: fechou; -1: prazo ou erro).
    long LerAlgo(char* destino, size_t tamanho, int prazoMs);

    int FSocket = -1;
    SSL_CTX* FCtx = nullptr;
    SSL* FSsl = nullptr;
    std::string FPendente; // lido e ainda não entregue por LerResposta
};

// POST de um JSON a partir de "origem" numa conexão nova; nulo se a resposta não veio.
std::optional<TRespostaBruta> PostarDe(const std::string& origem, int porta, const std::string& ca,
                                       const std::string& caminho, const std::string& corpo,
                                       const std::string& token = {});

// RSS do próprio processo em KiB (o serviço dos testes roda nele).
long RssProcessoKb();

// Sob o AddressSanitizer a memória sombra e a quarentena dos blocos liberados entram na
// residente: um teto de memória que espera a devolução ao sistema só vale no build comum.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SOB_ASAN = true;
#else
inline constexpr bool SOB_ASAN = false;
#endif

} // namespace velquin::referencia::teste
