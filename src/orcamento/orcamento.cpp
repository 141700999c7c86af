/*
 * Groups the stateless helpers the rest of the budget code draws on: a regime lookup, the building
 * of a stage line, the texts that describe where and when prices were read, and the extent of a
 * block of lines. The text functions build on one another: TextoContextoPrecos joins TextoEstado
 * with FormatarDataHora, while TextoOrigemPrecos uses the same date format but cites the bare
 * state code. Unknown codes and unreadable dates fall back to the text as received.
 */
#include "orcamento/orcamento.h"

#include "domain/referencias.h"

namespace velquin {

int IndiceRegime(const QString& codigo) {
    const auto& regimes = Regimes();
    for (int i = 0; i < int(regimes.size()); ++i)
        if (regimes.at(i).Codigo == codigo)
            return i;
    return -1;
}

TLinhaOrcamento NovaEtapa(const QString& titulo) {
    TLinhaOrcamento etapa;
    etapa.Tipo = ETipoLinha::Etapa;
    etapa.Descricao = titulo;
    // A new line starts with UNIDADE_QUANTIDADE, so a title has to clear it explicitly.
    etapa.Quantidade = 0;
    return etapa;
}

QString TextoEstado(const QString& sigla) {
    if (sigla == ESTADO_BR)
        return TEXTO_ESTADO_BR;
    const QString nome = NomeEstado(sigla);
    return nome.isEmpty() ? sigla : sigla + QStringLiteral(" - ") + nome;
}

QDateTime MomentoAtual() {
    const QDateTime agora = QDateTime::currentDateTime();
    // 14:07:09.412 becomes 14:07:09.000. Context equality compares this moment too, so leftover
    // milliseconds would make a reloaded budget differ from the saved one.
    return agora.addMSecs(-agora.time().msec());
}

QString FormatarDataHora(const QDateTime& momento) {
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString TextoContextoPrecos(const TContextoOrcamento& contexto) {
    const QString onde = TextoEstado(contexto.Estado) + QStringLiteral(", ") +
                         FormatarReferencia(contexto.Referencia);
    if (!contexto.PrecosConsultadosEm.isValid())
        return QStringLiteral("Preços de %1 ainda não consultados.").arg(onde);
    return QStringLiteral("Preços de %1, consultados em %2.")
        .arg(onde, FormatarDataHora(contexto.PrecosConsultadosEm));
}

QString TextoOrigemPrecos(const TContextoOrcamento& contexto) {
    const QDate referencia = QDate::fromString(contexto.Referencia, Qt::ISODate);
    const QString mes =
        referencia.isValid() ? referencia.toString(QStringLiteral("MM/yyyy")) : contexto.Referencia;
    const QString consulta =
        contexto.PrecosConsultadosEm.isValid()
            ? QStringLiteral("consultados em ") + FormatarDataHora(contexto.PrecosConsultadosEm)
            : QStringLiteral("ainda não consultados");
    const TRegime* regime = RegimePorCodigo(contexto.Regime);
    // The single arg call with several values substitutes them in one pass, so a "%1" inside a
    // value is not expanded again.
    return QStringLiteral("Preços: %1 %2 %3, %4, %5")
        .arg(FONTE_PRECOS, contexto.Estado, mes, regime ? regime->Texto : contexto.Regime,
             consulta);
}

bool TemMemoriaDeCalculo(const TLinhaOrcamento& linha) {
    return !linha.EhEtapa() && (!linha.Expressao.isEmpty() || !linha.Observacao.isEmpty());
}

size_t FimDoBloco(const std::vector<TLinhaOrcamento>& linhas, size_t inicio) {
    // A start past the end yields an empty block. For stage, item, item, stage, starting at 0
    // gives 3 and starting at 1 gives 2.
    if (inicio >= linhas.size())
        return linhas.size();
    size_t fim = inicio + 1;
    if (linhas[inicio].EhEtapa())
        while (fim < linhas.size() && !linhas[fim].EhEtapa())
            ++fim;
    return fim;
}

} // namespace velquin
