/*
 * Gives the detail window tests their data and surroundings: sample JSON bodies, replies that wrap
 * them, and readers that find a control by name and return its text. A test keeps one
 * TAmbienteDetalhe, calls Reiniciar before a case, hands the server replies made with Ok or Bruta,
 * and checks the window through Texto and Celula. CorpoDe turns a recorded request back into JSON.
 * The session is set through free functions, outside the object, so the environment has to open it
 * and clear it again.
 */
#pragma once

// Apoio dos testes das janelas de detalhe: respostas de exemplo do serviço, parecidas com as
// reais, e leitura dos controles pelo nome.

#include "domain/caminhos_api.h"
#include "domain/json.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/controles.h"

#include <QColor>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <string>

namespace velquin::teste {

using Resposta = ServidorHttpsTeste::Resposta;

inline const std::string kComposicao = CAMINHO_COMPOSICAO;
inline const std::string kExplodida = CAMINHO_COMPOSICAO_EXPLODIDA;
inline const std::string kHistorico = CAMINHO_HISTORICO;
inline const std::string kComparar = CAMINHO_COMPARAR;
inline const std::string kInsumos = CAMINHO_INSUMOS;

inline Resposta Ok(const Json& corpo) {
    return {200, corpo.dump(), 0, {}, false};
}
// The body goes out exactly as given, so a case can also serve text that is not JSON, or an error
// status.
inline Resposta Bruta(int status, const std::string& corpo) {
    return {status, corpo, 0, {}, false};
}

// The same field changes type on purpose: codigo is a number here and a string in an item, and
// prices and quantities come in both forms. The last item is the bad one: lowercase tipo, no nome
// or unidade, a negative quantity and a price that is not a number.
inline Json ComposicaoExemplo() {
    return Json::parse(R"({
        "codigo": 87878, "nome": "CHAPISCO APLICADO EM ALVENARIAS E ESTRUTURAS DE CONCRETO",
        "grupo": "REVESTIMENTO", "classe": "CHAP", "unidade": "M2", "estado": "SP",
        "data_referencia": "2025-03-01T00:00:00",
        "preco_desonerado": 4.7, "preco_naodesonerado": "5.05",
        "percentual_mao_obra_desonerado": 62.5, "percentual_mao_obra_naodesonerado": 64,
        "itens": [
            {"tipo": "COMPOSICAO", "codigo": "87313", "nome": "ARGAMASSA TRAÇO 1:3",
             "unidade": "M3", "quantidade": 0.0042, "preco_desonerado": 512.3,
             "preco_naodesonerado": 530},
            {"tipo": "INSUMO", "codigo": 88316, "nome": "SERVENTE", "unidade": "H",
             "quantidade": "0.1", "preco_desonerado": 21.5, "preco_naodesonerado": 25.25},
            {"tipo": "composicao", "codigo": "1", "quantidade": -2, "preco_desonerado": "abc"}
        ]})");
}

inline Json InsumoExemplo() {
    return Json::parse(R"({"estado": "SP", "dados": [{
        "codigo": "00001379", "nome": "CIMENTO PORTLAND COMPOSTO CP II-32",
        "representativo": true, "tipo": "MATERIAL", "unidade": "KG", "familia": "CIMENTO",
        "preco_desonerado": 0.85, "preco_naodesonerado": 0.86, "preco_semencargos": 0.84,
        "variacao_preco_percentual_desonerado": 3, "variacao_preco_percentual_naodesonerado": -2.5,
        "data_referencia_anterior": "2025-02-01", "data_referencia": "2025-03-01",
        "origem_preco": "C", "descricao_detalhada": "Cimento em sacos de 50 kg."}]})");
}

// Four months in a row: i = 0 gives 2024-09-01, and i = 1 to 3 give 2024-10-01 to 2024-12-01,
// because the last digit of the month is i - 1.
inline Json HistoricoExemplo() {
    Json h = Json::array();
    const double precos[] = {0.80, 0.81, 0.83, 0.85};
    for (int i = 0; i < 4; ++i)
        h.push_back({{"data", (i == 0 ? "2024-09" : "2024-1" + std::to_string(i - 1)) + "-01"},
                     {"preco_desonerado", precos[i]},
                     {"preco_naodesonerado", precos[i] + 0.02}});
    return {{"historico", h}};
}

// Preços de um mesmo insumo em sete estados, como o SINAPI os publica (desonerado).
inline Json ComparacaoExemplo() {
    return Json::parse(R"({"comparacao": [
        {"estado": "SP", "preco_desonerado": 45.90}, {"estado": "RJ", "preco_desonerado": 47.35},
        {"estado": "MG", "preco_desonerado": "42.10"}, {"estado": "BA", "preco_desonerado": 44.80},
        {"estado": "AM", "preco_desonerado": 52.60}, {"estado": "RS", "preco_desonerado": 46.15},
        {"estado": "AC", "preco_desonerado": null}, {"estado": "PE", "preco_desonerado": 0}]})");
}

inline Json CorpoDe(const ServidorHttpsTeste::Requisicao& r) {
    return Json::parse(r.Corpo);
}

inline QString Texto(QWidget* janela, const char* nome) {
    return ControleDe<QLabel>(janela, nome)->text();
}

// A cell without an item reads as empty text, so an empty result does not tell a blank cell from
// one that was never filled.
inline QString Celula(QWidget* janela, const char* grade, int linha, int coluna) {
    const auto* item = ControleDe<QTableWidget>(janela, grade)->item(linha, coluna);
    return item ? item->text() : QString();
}

// O ambiente das janelas de detalhe durante um teste inteiro: perfil temporário, servidor HTTPS
// local em uso e uma sessão aberta.
class TAmbienteDetalhe {
public:
    // The server is put in use before the session opens, and whatever session an earlier test left
    // is cleared before the new one is set.
    TAmbienteDetalhe() {
        FServidor.Usar();
        LimparSessaoParaTestes();
        DefinirSessao(QString(64, QLatin1Char('b')), QStringLiteral("ana@exemplo.com.br"));
    }
    // Runs before the members are destroyed, so the session ends while the server and the profile
    // still exist.
    ~TAmbienteDetalhe() { LimparSessaoParaTestes(); }
    // A copy would clear the shared session when it died, while the first environment was still
    // using it.
    TAmbienteDetalhe(const TAmbienteDetalhe&) = delete;
    TAmbienteDetalhe& operator=(const TAmbienteDetalhe&) = delete;

    ServidorHttpsTeste& Servidor() { return FServidor; }
    // Antes de cada caso: nenhuma requisição anotada e 404 para o que não tiver resposta.
    void Reiniciar() {
        FServidor.LimparRequisicoes();
        FServidor.ResponderPadrao(Bruta(404, "{}"));
    }

private:
    // Declared before the server, so the profile exists before the server is built and outlives it
    // on the way out.
    PerfilTemporario FPerfil;
    ServidorHttpsTeste FServidor;
};

} // namespace velquin::teste
