#pragma once

// Um serviço de referência real em 127.0.0.1 (porta livre) para os testes, com o catálogo
// importado uma vez por processo, e um cliente HTTPS que confia na AC dele.

#include "servidor.h"

#include <functional>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace velquin::referencia::teste {

using Json = nlohmann::ordered_json;

struct TRespostaTeste {
    int Status = 0;
    std::string Corpo;
    Json JsonCorpo; // null quando o corpo não é JSON
};

// O catálogo completo importado uma vez por compilação (importa na primeira chamada).
const std::string& CatalogoDeTestes();

// A recusa de um favorito novo além do teto da conta, como o serviço a escreve.
std::string MensagemTetoFavoritos();

class TServidorTeste {
public:
    using TAjuste = std::function<void(TOpcoesServidor&)>;
    // Serviço compartilhado pelo processo: a importação leva alguns segundos.
    static TServidorTeste& Global();
    // Um serviço só do teste, na sua pasta: "configuracao" vai para o configuracao.json
    // (membros que faltam ficam com o padrão) e "ajuste" muda opções e limites.
    explicit TServidorTeste(const Json& configuracao = Json::object(), TAjuste ajuste = {});
    ~TServidorTeste();
    TServidorTeste(const TServidorTeste&) = delete;
    TServidorTeste& operator=(const TServidorTeste&) = delete;
    // Para e parte de novo sobre a mesma pasta: o que o serviço guarda em disco continua.
    void Reiniciar();

    int Porta() const { return FServidor->Porta(); }
    const std::string& PastaDados() const { return FPasta; }
    TServidorReferencia& Servidor() { return *FServidor; }
    std::string CertificadoCA() const { return FServidor->CertificadoCA(); }

    // Cria (ou redefine) uma conta e entra nela; devolve o token.
    std::string Entrar(const std::string& email, const std::string& senha = "senha-de-teste");

    TRespostaTeste Post(const std::string& caminho, const std::string& corpo,
                        const std::string& token = {});
    TRespostaTeste PostJson(const std::string& caminho, const Json& corpo,
                            const std::string& token);
    TRespostaTeste Metodo(const std::string& metodo, const std::string& caminho);

private:
    void Partir();
    std::string FPasta;
    TAjuste FAjuste;
    std::unique_ptr<TServidorReferencia> FServidor;
};

} // namespace velquin::referencia::teste
