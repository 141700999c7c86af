// Origem do serviço e certificado confiável: padrão da compilação ou seção "Servico".

#include "domain/arquivo_ini.h"
#include "domain/configuracoes.h"
#include "domain/marca_arquivo.h"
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

// O arquivo de que saiu a configuração em uso, enquanto a marca dele prova que não mudou: toda
// requisição consulta a configuração, e basta um stat em vez de abrir e interpretar o arquivo.
struct TUltimaLeitura {
    QString Caminho;
    TMarcaArquivo Marca;
    bool Valida = false;
};
TUltimaLeitura& UltimaLeitura() {
    static TUltimaLeitura leitura;
    return leitura;
}

} // namespace

TConfiguracaoServico ConfiguracaoServico() {
    if (ConfiguracaoDeTeste())
        return *ConfiguracaoDeTeste();
    const QString caminho = CaminhoConfiguracoes();
    // A marca vem antes da leitura: uma escrita entre as duas deixa a marca velha, e a próxima
    // chamada relê.
    const TMarcaArquivo marca = MarcaArquivo(caminho);
    TUltimaLeitura& ultima = UltimaLeitura();
    if (ultima.Valida && ultima.Caminho == caminho && ultima.Marca.MesmoArquivo(marca))
        return EmUso();
    ultima.Valida = false;
    TArquivoIni arquivo;
    if (LerArquivoIni(caminho, arquivo) != ELeituraIni::Lido)
        return EmUso();
    const QString secao = QStringLiteral("Servico");
    TConfiguracaoServico lida;
    lida.Origem = OrigemValida(arquivo.Valor(secao, QStringLiteral("Origem")).value_or(QString()));
    if (lida.Origem.isEmpty())
        lida.Origem = Padrao().Origem;
    lida.CertificadoCA =
        arquivo.Valor(secao, QStringLiteral("CertificadoCA")).value_or(QString()).trimmed();
    EmUso() = lida;
    // Só uma marca assentada dispensa a próxima leitura (sem arquivo, nunca: ler um arquivo
    // ausente já é só um stat).
    ultima = {caminho, marca, marca.Assentada()};
    return lida;
}

void DefinirConfiguracaoServicoParaTestes(const TConfiguracaoServico* configuracao) {
    EmUso() = Padrao();
    UltimaLeitura().Valida = false;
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
