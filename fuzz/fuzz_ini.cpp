// INI: qualquer byte lido não derruba; o que foi lido e gravado de novo lê igual (ida e
// volta estável), um valor gravado numa chave é lido de volta sem mudar, e gravar ou apagar uma
// chave não toca outra de nome parecido.

#include "apoio_fuzz.h"
#include "domain/arquivo_ini.h"

#include <cstddef>
#include <cstdint>

using velquin::TArquivoIni;

namespace {

// Nomes simples (letras e dígitos) tirados dos bytes, para a parte de gravação.
QString Nome(const uint8_t*& p, const uint8_t* fim) {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789";
    QString nome;
    const int n = p < fim ? 1 + (*p++ % 8) : 1;
    for (int i = 0; i < n && p < fim; ++i)
        nome += QLatin1Char(letras[*p++ % (sizeof(letras) - 1)]);
    return nome.isEmpty() ? QStringLiteral("k") : nome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    TArquivoIni arquivo;
    if (!TArquivoIni::Interpretar(bytes, arquivo))
        return 0;
    const QByteArray primeira = arquivo.Bytes();
    TArquivoIni relido;
    VELQUIN_GARANTIR(TArquivoIni::Interpretar(primeira, relido), "o texto gravado não relê");
    VELQUIN_GARANTIR(relido.Bytes() == primeira, "ida e volta instável");

    // Gravação: seção e chave simples, valor com o resto dos bytes (texto UTF-8 qualquer).
    const uint8_t* p = dados;
    const uint8_t* fim = dados + std::min<size_t>(tamanho, 32);
    const QString secao = Nome(p, fim);
    const QString chave = Nome(p, fim);
    QString valor = QString::fromUtf8(bytes.mid(32, 200));
    relido.Gravar(secao, chave, valor);
    const QByteArray gravado = relido.Bytes();
    TArquivoIni depois;
    VELQUIN_GARANTIR(TArquivoIni::Interpretar(gravado, depois), "gravação gerou texto ilegível");
    valor.remove(QLatin1Char('\r'));
    valor.remove(QLatin1Char('\n'));
    const auto lido = depois.Valor(secao, chave);
    VELQUIN_GARANTIR(lido.has_value(), "chave gravada sumiu");
    VELQUIN_GARANTIR(*lido == valor, "valor mudou: [%s] -> [%s]", qPrintable(valor),
                     qPrintable(*lido));
    // Chave de nome parecido (a gravada mais um sufixo): gravar e apagar uma não toca a outra,
    // nos dois sentidos. A gravada volta depois da parecida, para que um nome casado pelo
    // começo ache a parecida primeiro.
    const QString parecida = chave + QStringLiteral("X");
    const QString outra = QStringLiteral("outra");
    depois.Gravar(secao, parecida, outra);
    VELQUIN_GARANTIR(depois.Valor(secao, chave) == valor, "gravar [%s] mudou [%s]",
                     qPrintable(parecida), qPrintable(chave));
    depois.Apagar(secao, chave);
    VELQUIN_GARANTIR(!depois.Valor(secao, chave).has_value(), "chave apagada ficou");
    VELQUIN_GARANTIR(depois.Valor(secao, parecida) == outra, "apagar [%s] levou [%s]",
                     qPrintable(chave), qPrintable(parecida));
    depois.Gravar(secao, chave, valor);
    VELQUIN_GARANTIR(depois.Valor(secao, chave) == valor, "chave regravada não lê igual");
    VELQUIN_GARANTIR(depois.Valor(secao, parecida) == outra, "gravar [%s] mudou [%s]",
                     qPrintable(chave), qPrintable(parecida));
    return 0;
}
