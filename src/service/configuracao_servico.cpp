// Origem do serviço e certificado confiável: padrão da compilação ou seção "Servico".

#include "domain/arquivo_ini.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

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

TConfiguracaoServico Padrao() {
    return {QStringLiteral(VELQUIN_ORIGEM_PADRAO), {}};
}

// Origem e certificado em uso: os do último arquivo lido por inteiro. Um arquivo que não pôde
// ser lido (um byte nulo acrescentado, sem permissão) não muda nada; antes, a requisição
// seguinte ia para a origem padrão da compilação.
TConfiguracaoServico& EmUso() {
    static TConfiguracaoServico configuracao = Padrao();
    return configuracao;
}

} // namespace

TConfiguracaoServico ConfiguracaoServico() {
    if (ConfiguracaoDeTeste())
        return *ConfiguracaoDeTeste();
    TArquivoIni arquivo;
    if (LerArquivoIni(CaminhoConfiguracoes(), arquivo) != TLeituraIni::Lido)
        return EmUso();
    const QString secao = QStringLiteral("Servico");
    TConfiguracaoServico lida;
    lida.Origem = OrigemValida(arquivo.Valor(secao, QStringLiteral("Origem")).value_or(QString()));
    if (lida.Origem.isEmpty())
        lida.Origem = Padrao().Origem;
    lida.CertificadoCA =
        arquivo.Valor(secao, QStringLiteral("CertificadoCA")).value_or(QString()).trimmed();
    EmUso() = lida;
    return lida;
}

void DefinirConfiguracaoServicoParaTestes(const TConfiguracaoServico* configuracao) {
    EmUso() = Padrao();
    if (configuracao)
        ConfiguracaoDeTeste() = *configuracao;
    else
        ConfiguracaoDeTeste().reset();
    // Os testes trocam de servidor com a sessão aberta: ela passa a valer para a nova origem,
    // como se o login tivesse sido feito nela.
    if (!TokenSessao().isEmpty())
        VincularSessaoParaTestes(ConfiguracaoServico().Origem);
}

} // namespace velquin
