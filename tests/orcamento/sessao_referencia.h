#pragma once

// Um usuário novo já entrado no serviço de referência, para os testes de ponta a ponta do
// orçamento: conta criada no serviço, perfil descartável com as configurações dadas, origem e
// sessão apontadas para o serviço e o cache aberto, como depois do login. O destrutor desfaz
// tudo na ordem inversa.

#include "apoio_servidor.h"
#include "cache/cache_consultas.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"

#include <string>

namespace velquin::teste {

class TSessaoReferencia {
public:
    TSessaoReferencia() = default;
    TSessaoReferencia(const TSessaoReferencia&) = delete;
    TSessaoReferencia& operator=(const TSessaoReferencia&) = delete;
    ~TSessaoReferencia() {
        DefinirConfiguracaoServicoParaTestes(nullptr);
        LimparSessaoParaTestes();
        FecharCache();
    }

    // false quando a sessão ou o cache não puderam ser preparados.
    bool Entrar(const std::string& email, const TConfiguracoes& configuracoes) {
        auto& servico = velquin::referencia::teste::TServidorTeste::Global();
        const QString token = QString::fromStdString(servico.Entrar(email));
        Origem = {QStringLiteral("https://127.0.0.1:%1").arg(servico.Porta()),
                  QString::fromStdString(servico.CertificadoCA())};
        DefinirConfiguracaoServicoParaTestes(&Origem);
        LimparSessaoParaTestes();
        if (!DefinirSessao(token, QString::fromStdString(email)))
            return false;
        SalvarConfiguracoes(configuracoes);
        QString motivo;
        return AbrirCache(motivo);
    }

    PerfilTemporario Perfil;
    CaixasDeTeste Caixas;
    TConfiguracaoServico Origem;
};

} // namespace velquin::teste
