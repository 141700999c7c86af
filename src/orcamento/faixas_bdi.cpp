/*
 * Stores the BDI ranges in the configuration as numbered text keys, each with a name and three
 * percentages separated by ";", and reads them back. Saving fills the keys from the first one on
 * and deletes the remaining ones, because loading stops at the first empty key. Text that fails to
 * parse or validate is left out of the loaded list.
 */
#include "orcamento/faixas_bdi.h"

#include "domain/configuracoes.h"

#include <QStringList>

namespace velquin {

namespace {

QString Chave(int i) {
    return QStringLiteral("Faixa%1").arg(i + 1);
}

} // namespace

QString TextoFaixaConfiguracao(const TFaixaBdi& faixa) {
    return QStringList{faixa.Nome.trimmed(), FormatarDecimal(faixa.PrimeiroQuartil, 2, 2),
                       FormatarDecimal(faixa.Medio, 2, 2),
                       FormatarDecimal(faixa.TerceiroQuartil, 2, 2)}
        .join(QLatin1Char(';'));
}

bool LerFaixaConfiguracao(const QString& texto, TFaixaBdi& faixa) {
    const QStringList partes = texto.split(QLatin1Char(';'));
    if (partes.size() != 4)
        return false;
    TFaixaBdi lida;
    lida.Nome = partes[0].trimmed();
    int* valores[3] = {&lida.PrimeiroQuartil, &lida.Medio, &lida.TerceiroQuartil};
    // The integers hold hundredths, so "22,5" is read as 2250.
    for (int i = 0; i < 3; ++i) {
        int64_t valor = 0;
        if (LerNumeroBrasileiro(partes[i + 1].trimmed(), 2, BDI_MAXIMO, valor) !=
            ELeituraNumero::Ok)
            return false;
        *valores[i] = int(valor);
    }
    QString mensagem;
    if (!ValidarFaixaBdi(lida, mensagem))
        return false;
    // Copied only after all the checks, so a failure leaves the caller's value untouched.
    faixa = lida;
    return true;
}

std::vector<TFaixaBdi> CarregarFaixasBdi() {
    std::vector<TFaixaBdi> faixas;
    for (int i = 0; i < MAXIMO_FAIXAS_BDI; ++i) {
        const QString texto = LerChave(SECAO_FAIXAS_BDI, Chave(i));
        if (texto.isEmpty())
            break;
        TFaixaBdi faixa;
        // An entry that can't be read is skipped without ending the loop, unlike an empty key.
        if (LerFaixaConfiguracao(texto, faixa))
            faixas.push_back(faixa);
    }
    // The result therefore has at least one range, even after an empty list was saved.
    if (faixas.empty())
        faixas.push_back(FaixaBdiPadrao());
    return faixas;
}

void SalvarFaixasBdi(const std::vector<TFaixaBdi>& faixas) {
    QList<TMudancaChave> mudancas;
    int i = 0;
    for (; i < int(faixas.size()) && i < MAXIMO_FAIXAS_BDI; ++i)
        mudancas << TMudancaChave::Texto(SECAO_FAIXAS_BDI, Chave(i),
                                         TextoFaixaConfiguracao(faixas[size_t(i)]));
    // As de número acima das gravadas saem: a lista relida é a que foi salva.
    for (; i < MAXIMO_FAIXAS_BDI; ++i)
        mudancas << TMudancaChave::Apagar(SECAO_FAIXAS_BDI, Chave(i));
    GravarChaves(mudancas);
}

} // namespace velquin
