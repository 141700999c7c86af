/*
 * Keeps the program's settings in one INI file under the user's data folder, both as a whole
 * TConfiguracoes and as single keys. Two private readers feed everything: queries go through
 * LerParaConsulta, which turns an unreadable file into an empty one, while writes start from
 * LerParaGravar, which throws instead. Each write therefore reads the file, changes keys in memory
 * and hands the full result to GravarArquivoIni once. No contents are cached between calls, so the
 * file itself is the only shared state.
 */
#include "domain/configuracoes.h"

#include "domain/arquivo_ini.h"
#include "domain/numeros.h"

#include <QDir>
#include <QStandardPaths>

namespace velquin {

namespace {

const QString NOME_PROGRAMA = QStringLiteral("VelquinConsulta");
const QString SECAO_CONSULTA = QStringLiteral("Consulta");
const QString SECAO_PROGRAMA = QStringLiteral("Programa");

TArquivoIni LerParaConsulta() {
    // Ilegível: vale o mesmo que ausente, com os padrões.
    TArquivoIni arquivo;
    // Returning a fresh object, not arquivo, drops whatever a failed read may have left in it, so
    // callers see either the full file or no keys.
    if (LerArquivoIni(CaminhoConfiguracoes(), arquivo) != ELeituraIni::Lido)
        return TArquivoIni();
    return arquivo;
}

// Base de uma gravação: o que já está no arquivo fica. Um arquivo que existe mas não pôde ser
// lido inteiro não é sobrescrito às cegas: perderia o e-mail lembrado e o resto.
TArquivoIni LerParaGravar() {
    const QString caminho = CaminhoConfiguracoes();
    TArquivoIni arquivo;
    QString motivo;
    if (LerArquivoIni(caminho, arquivo, &motivo) == ELeituraIni::Lido)
        return arquivo;
    throw ErroConfiguracoes(
        QStringLiteral("Não foi possível gravar o arquivo de configurações: %1 (%2)")
            .arg(QDir::toNativeSeparators(caminho), motivo));
}

QString Texto(const TArquivoIni& arquivo, const QString& secao, const QString& chave,
              const QString& padrao) {
    // The default applies only when the key is absent. A key stored with empty text comes back
    // empty, unlike in Booleano.
    return arquivo.Valor(secao, chave).value_or(padrao);
}

int Inteiro(const TArquivoIni& arquivo, const QString& secao, const QString& chave, int padrao) {
    int valor = 0;
    const auto texto = arquivo.Valor(secao, chave);
    // Text that does not parse as a number counts as absent. No range is checked here; that is
    // left to the caller.
    if (texto && LerInteiroDecimal(*texto, valor))
        return valor;
    return padrao;
}

// Pelo primeiro caractere: "1..." é verdadeiro, qualquer outro texto (até "true") é falso.
bool Booleano(const TArquivoIni& arquivo, const QString& secao, const QString& chave, bool padrao) {
    const auto texto = arquivo.Valor(secao, chave);
    // Empty text takes the default, and this test must come before at(0), which needs at least one
    // character.
    if (!texto || texto->isEmpty())
        return padrao;
    return texto->at(0) == QLatin1Char('1');
}

QString TextoBooleano(bool valor) {
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString PastaAplicacao() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Sem HOME o Qt devolve vazio; a pasta nunca pode virar a raiz do disco.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // With a data folder of /home/u/.local/share this gives /home/u/.local/share/VelquinConsulta.
    return base + QLatin1Char('/') + NOME_PROGRAMA;
}

QString CaminhoConfiguracoes() {
    return PastaAplicacao() + QLatin1Char('/') + NOME_PROGRAMA + QStringLiteral(".cfg");
}

void RemoverTemporariosConfiguracoes() {
    RemoverTemporariosIni(CaminhoConfiguracoes());
}

void CarregarConfiguracoes(TConfiguracoes& configuracoes) {
    // Supplies the fallback for each key, so the defaults come from the field initializers in
    // TConfiguracoes.
    const TConfiguracoes padrao;
    configuracoes = padrao;
    const TArquivoIni arquivo = LerParaConsulta();

    TConfiguracoes& c = configuracoes;
    c.Estado = Texto(arquivo, SECAO_CONSULTA, QStringLiteral("Estado"), padrao.Estado);
    c.ResultadosPorPagina = Inteiro(arquivo, SECAO_CONSULTA, QStringLiteral("ResultadosPorPagina"),
                                    padrao.ResultadosPorPagina);
    c.Regime = Texto(arquivo, SECAO_CONSULTA, QStringLiteral("Regime"), padrao.Regime);
    c.Referencia = Texto(arquivo, SECAO_CONSULTA, QStringLiteral("Referencia"), padrao.Referencia);
    c.AbaInicial = Texto(arquivo, SECAO_PROGRAMA, QStringLiteral("AbaInicial"), padrao.AbaInicial);
    c.CarregarInsumosAoIniciar =
        Booleano(arquivo, SECAO_PROGRAMA, QStringLiteral("CarregarInsumosAoIniciar"),
                 padrao.CarregarInsumosAoIniciar);
    c.ConfirmarAoSair = Booleano(arquivo, SECAO_PROGRAMA, QStringLiteral("ConfirmarAoSair"),
                                 padrao.ConfirmarAoSair);

    // Só valores conhecidos chegam a quem chamou; Estado e Referencia cada janela confere.
    if (c.ResultadosPorPagina != 20 && c.ResultadosPorPagina != 50 && c.ResultadosPorPagina != 100)
        c.ResultadosPorPagina = 20;
    if (c.Regime != QLatin1String("DESONERADO") && c.Regime != QLatin1String("NAO_DESONERADO") &&
        c.Regime != QLatin1String("SEM_ENCARGOS") && c.Regime != QLatin1String("TODOS"))
        c.Regime = padrao.Regime;
    if (c.AbaInicial != QLatin1String("INSUMOS") && c.AbaInicial != QLatin1String("COMPOSICOES"))
        c.AbaInicial = padrao.AbaInicial;
}

void SalvarConfiguracoes(const TConfiguracoes& configuracoes) {
    // Starting from the current file keeps the keys that TConfiguracoes does not know, such as
    // those written by GravarChaves. If the read fails, the exception leaves before anything is
    // written.
    TArquivoIni arquivo = LerParaGravar();
    const TConfiguracoes& c = configuracoes;
    arquivo.Gravar(SECAO_CONSULTA, QStringLiteral("Estado"), c.Estado);
    // The number is written unchecked; a 30 saved here comes back as 20 on the next load.
    arquivo.Gravar(SECAO_CONSULTA, QStringLiteral("ResultadosPorPagina"),
                   QString::number(c.ResultadosPorPagina));
    arquivo.Gravar(SECAO_CONSULTA, QStringLiteral("Regime"), c.Regime);
    arquivo.Gravar(SECAO_CONSULTA, QStringLiteral("Referencia"), c.Referencia);
    arquivo.Gravar(SECAO_PROGRAMA, QStringLiteral("AbaInicial"), c.AbaInicial);
    arquivo.Gravar(SECAO_PROGRAMA, QStringLiteral("CarregarInsumosAoIniciar"),
                   TextoBooleano(c.CarregarInsumosAoIniciar));
    arquivo.Gravar(SECAO_PROGRAMA, QStringLiteral("ConfirmarAoSair"),
                   TextoBooleano(c.ConfirmarAoSair));
    GravarArquivoIni(CaminhoConfiguracoes(), arquivo);
}

QString LerChave(const QString& secao, const QString& chave, const QString& padrao) {
    // Reads the whole file on every call, so it sees the latest write, at the cost of one read per
    // key.
    return Texto(LerParaConsulta(), secao, chave, padrao);
}

bool LerChaveBooleana(const QString& secao, const QString& chave, bool padrao) {
    return Booleano(LerParaConsulta(), secao, chave, padrao);
}

TMudancaChave TMudancaChave::Texto(const QString& secao, const QString& chave,
                                   const QString& valor) {
    return {secao, chave, valor};
}

TMudancaChave TMudancaChave::Booleana(const QString& secao, const QString& chave, bool valor) {
    // Stores the same "1" or "0" that Booleano later reads by its first character.
    return {secao, chave, TextoBooleano(valor)};
}

TMudancaChave TMudancaChave::Apagar(const QString& secao, const QString& chave) {
    // The missing value is what marks a deletion; an empty string would instead be written as a
    // value.
    return {secao, chave, std::nullopt};
}

void GravarChaves(const QList<TMudancaChave>& mudancas) {
    TArquivoIni arquivo = LerParaGravar();
    bool mudou = false;
    for (const TMudancaChave& mudanca : mudancas) {
        if (mudanca.Valor) {
            arquivo.Gravar(mudanca.Secao, mudanca.Chave, *mudanca.Valor);
            // A write counts as a change even when the key already held that same value.
            mudou = true;
        } else {
            // Apagar must stay on the left of the ||. With mudou first, short-circuiting would
            // skip the deletion once an earlier item had set it to true.
            mudou = arquivo.Apagar(mudanca.Secao, mudanca.Chave) || mudou;
        }
    }
    if (mudou)
        GravarArquivoIni(CaminhoConfiguracoes(), arquivo);
}

void GravarChave(const QString& secao, const QString& chave, const QString& valor) {
    GravarChaves({TMudancaChave::Texto(secao, chave, valor)});
}

void GravarChaveBooleana(const QString& secao, const QString& chave, bool valor) {
    GravarChaves({TMudancaChave::Booleana(secao, chave, valor)});
}

void ApagarChave(const QString& secao, const QString& chave) {
    // Deleting an absent key rewrites nothing, but the file is still read first, so an unreadable
    // one throws ErroConfiguracoes even here.
    GravarChaves({TMudancaChave::Apagar(secao, chave)});
}

} // namespace velquin
