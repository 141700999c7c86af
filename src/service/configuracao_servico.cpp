// Origem do serviço e certificado confiável: padrão da compilação ou seção "Servico".

#include "domain/configuracoes.h"
#include "service/api_cliente.h"

#include <QUrl>
#include <optional>

namespace velquin {

namespace {

std::optional<TConfiguracaoServico>& ConfiguracaoDeTeste() {
    static std::optional<TConfiguracaoServico> configuracao;
    return configuracao;
}

// Só aceita "https://host[:porta]" com ou sem "/" final; devolve a origem sem a barra.
QString OrigemValida(const QString& texto) {
    QString origem = texto.trimmed();
    if (origem.endsWith(QLatin1Char('/')))
        origem.chop(1);
    const QUrl url(origem, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty() ||
        !origem.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {};
    return origem;
}

} // namespace

TConfiguracaoServico ConfiguracaoServico() {
    if (ConfiguracaoDeTeste())
        return *ConfiguracaoDeTeste();
    TConfiguracaoServico configuracao;
    configuracao.Origem =
        OrigemValida(LerChave(QStringLiteral("Servico"), QStringLiteral("Origem")));
    if (configuracao.Origem.isEmpty())
        configuracao.Origem = QStringLiteral(VELQUIN_ORIGEM_PADRAO);
    configuracao.CertificadoCA =
        LerChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA")).trimmed();
    return configuracao;
}

void DefinirConfiguracaoServicoParaTestes(const TConfiguracaoServico* configuracao) {
    if (configuracao)
        ConfiguracaoDeTeste() = *configuracao;
    else
        ConfiguracaoDeTeste().reset();
}

} // namespace velquin
