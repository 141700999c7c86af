// Dinheiro e datas de referência: qualquer double vira "R$ " + grupos de 3 com "." + "," + 2
// casas (ou "-" quando não finito), e o texto volta ao valor arredondado; o leitor decimal
// aceita o que escreve e nunca devolve não finito; uma referência válida vira "Mês/ano".

#include "apoio_fuzz.h"
#include "domain/dinheiro.h"
#include "domain/numeros.h"
#include "domain/referencias.h"

#include <QRegularExpression>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace velquin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho >= sizeof(double)) {
        double v = 0;
        std::memcpy(&v, dados, sizeof v);
        const QString moeda = FormatarMoeda(v);
        if (!std::isfinite(v)) {
            VELQUIN_GARANTIR(moeda == QStringLiteral("-"), "não finito virou %s",
                             qPrintable(moeda));
        } else {
            static const QRegularExpression padrao(
                QStringLiteral("^R\\$ -?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
            VELQUIN_GARANTIR(padrao.match(moeda).hasMatch(), "formato: %s", qPrintable(moeda));
            // De volta: sem "R$ ", sem ".", "," vira "."; dentro de meio centavo (até 1e15).
            if (std::fabs(v) < 1e15) {
                QString texto = moeda.mid(3);
                texto.remove(QLatin1Char('.'));
                texto.replace(QLatin1Char(','), QLatin1Char('.'));
                double lido = 0;
                VELQUIN_GARANTIR(LerNumeroDecimal(texto, lido), "não relê %s", qPrintable(texto));
                VELQUIN_GARANTIR(std::fabs(lido - v) <= 0.005 + std::fabs(v) * 1e-15,
                                 "%s para %.17g", qPrintable(moeda), v);
            }
        }
        const int casas = dados[0] % 20 - 2;
        (void)FormatarValor(v, casas);
    }
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados),
                                            static_cast<qsizetype>(std::min<size_t>(tamanho, 256)));
    double d = 0;
    if (LerNumeroDecimal(texto, d))
        VELQUIN_GARANTIR(std::isfinite(d), "decimal não finito de %s", qPrintable(texto));
    int i = 0;
    if (LerInteiroDecimal(texto, i)) {
        int de_novo = 0;
        VELQUIN_GARANTIR(LerInteiroDecimal(QString::number(i), de_novo) && de_novo == i,
                         "inteiro %d de %s", i, qPrintable(texto));
    }
    const QString mostrada = FormatarReferencia(texto);
    if (ReferenciaValida(texto)) {
        VELQUIN_GARANTIR(mostrada.contains(QLatin1Char('/')), "referência %s",
                         qPrintable(mostrada));
        VELQUIN_GARANTIR(NomesMeses().contains(mostrada.section(QLatin1Char('/'), 0, 0)),
                         "mês de %s", qPrintable(mostrada));
    } else {
        (void)mostrada;
    }
    return 0;
}
