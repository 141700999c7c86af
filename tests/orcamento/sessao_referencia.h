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

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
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

// Os "dados" de uma consulta feita direto ao serviço para montar o cenário; se ela falhou o
// teste para aqui, com a mensagem.
inline Json DadosDaConsulta(bool ok, const Json& resposta, const QString& mensagem) {
    if (!ok)
        qFatal("consulta falhou: %s", qPrintable(mensagem));
    return resposta["dados"];
}

// Com VELQUIN_CAPTURAS=pasta, a janela gravada em pasta/nome.png (as imagens da documentação);
// VELQUIN_CAPTURAS_ESPERA=ms dá tempo a uma captura da tela inteira por fora (import, sob Xvfb).
inline void CapturarSePedido(QWidget* janela, const char* nome) {
    const QString pasta = qEnvironmentVariable("VELQUIN_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QCoreApplication::processEvents();
    janela->grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
    if (const int espera = qEnvironmentVariableIntValue("VELQUIN_CAPTURAS_ESPERA"))
        QTest::qWait(espera);
}

} // namespace velquin::teste
