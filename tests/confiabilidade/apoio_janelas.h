#pragma once

// Apoio dos testes de janelas contra respostas malformadas: o servidor de falhas com rotas por
// caminho, a sessão, as caixas de mensagem conferidas e o oráculo de preços.

#include "confiabilidade/mutacoes.h"
#include "confiabilidade/operacoes.h"
#include "confiabilidade/servidor_falhas.h"
#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "domain/configuracoes.h"
#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"

#include <QLocale>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <regex>

namespace velquin::teste {

inline constexpr int CASOS_JANELAS = 15;
inline const QString TOKEN_JANELAS = QString(64, QLatin1Char('k'));

// O membro é um número que pode ser mostrado: número JSON finito, ou texto que se lê como
// decimal com ".". Só destes pode sair um preço.
inline bool PareceNumero(const Json& item, const char* campo, double* valor = nullptr) {
    if (!item.is_object())
        return false;
    const auto it = item.find(campo);
    if (it == item.end() || it->is_null())
        return false;
    double v = 0;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        static const std::regex padrao(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$)");
        const std::string& s = it->get_ref<const std::string&>();
        if (!std::regex_match(s, padrao))
            return false;
        v = std::strtod(s.c_str(), nullptr);
    } else {
        return false;
    }
    if (!std::isfinite(v))
        return false;
    if (valor)
        *valor = v;
    return true;
}

// Valor em reais no fim de um texto ("Preço Desonerado: R$ 1.234,56" → "1.234,56").
inline QString ValorEmReais(const QString& texto) {
    const qsizetype p = texto.lastIndexOf(QStringLiteral("R$ "));
    return p < 0 ? QString() : texto.mid(p + 3).section(QLatin1Char(' '), 0, 0);
}

inline bool Zero(const QString& valor) {
    return valor.isEmpty() || valor == QStringLiteral("0,00") || valor == QStringLiteral("-0,00");
}

// Ambiente comum: perfil temporário, servidor com rotas, sessão e configurações (SP, não
// desonerado, sem carga inicial). As caixas de cada teste são conferidas no fim.
class TAmbienteJanelas {
public:
    void Iniciar() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        FPerfil = std::make_unique<PerfilTemporario>();
        FServidor = std::make_unique<ServidorFalhas>();
        FServidor->Usar();
        FServidor->Definir([this](const std::string& caminho) {
            std::lock_guard trava(FMutexRotas);
            const auto it = FRotas.find(caminho);
            if (it != FRotas.end())
                return it->second;
            TRespostaFalha r;
            r.Status = 404;
            r.Corpo = "{}";
            return r;
        });
        LimparSessaoParaTestes();
        QVERIFY(DefinirSessao(TOKEN_JANELAS, QStringLiteral("ana@exemplo.com.br")));
        TConfiguracoes c;
        c.Estado = QStringLiteral("SP");
        c.Regime = REGIME_NAO_DESONERADO;
        c.CarregarInsumosAoIniciar = false;
        SalvarConfiguracoes(c);
        RotaReal(CAMINHO_REFERENCIAS, "referencias.json");
    }
    void Encerrar() {
        FServidor.reset();
        FPerfil.reset();
        LimparSessaoParaTestes();
    }
    void AbrirCaixas() { FCaixas = std::make_unique<CaixasDeTeste>(); }
    CaixasDeTeste* Caixas() const { return FCaixas.get(); }
    // Nenhuma caixa vazia ou com o token da sessão.
    void FecharCaixas() {
        for (const QString& texto : FCaixas->Textos()) {
            QVERIFY2(!texto.trimmed().isEmpty(), "caixa sem texto");
            QVERIFY2(!texto.contains(TOKEN_JANELAS), "token numa caixa");
        }
        FCaixas.reset();
    }
    void RotaReal(const std::string& caminho, const std::string& fixture) {
        TRespostaFalha r;
        r.Corpo = LerFixture(fixture).dump();
        Rota(caminho, r);
    }
    // O servidor lê as rotas na sua thread.
    void Rota(const std::string& caminho, const TRespostaFalha& r) {
        std::lock_guard trava(FMutexRotas);
        FRotas[caminho] = r;
    }
    void RotaCorpo(const std::string& caminho, const std::string& corpo) {
        TRespostaFalha r;
        r.Corpo = corpo;
        Rota(caminho, r);
    }

private:
    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorFalhas> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::mutex FMutexRotas;
    std::map<std::string, TRespostaFalha> FRotas;
};

} // namespace velquin::teste
