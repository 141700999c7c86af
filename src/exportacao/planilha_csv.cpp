/*
 * Turns a table into semicolon-separated UTF-8 text and writes it to disk. Each cell becomes a
 * field through Campo, which sends texts to CampoCsv and numbers to CampoNumericoCsv; LinhaCsv
 * joins the fields, and CsvDaTabela puts the main table and its extra sheets into one buffer.
 * GravarPlanilhaCsv writes that buffer in a single call.
 */
#include "exportacao/planilha_csv.h"

#include "domain/dinheiro.h"
#include "domain/gravacao_atomica.h"

#include <cmath>

namespace velquin {

namespace {

bool PrecisaAspas(const QString& texto) {
    // The comma does not call for quotes, since the separator is the semicolon: 1234,56 goes out
    // bare.
    for (const QChar c : texto)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return true;
    return false;
}

QString Aspas(const QString& texto) {
    if (!PrecisaAspas(texto))
        return texto;
    QString dobrado = texto;
    dobrado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

// Número como a planilha brasileira o lê: "1234,56", sem "R$" nem ponto de milhar.
QString NumeroCsv(double numero, EFormatoCelula formato) {
    switch (formato) {
    case EFormatoCelula::Dinheiro:
        // FormatarValor groups thousands with dots: 1234.5 comes as "1.234,50" and leaves as
        // "1234,50".
        return FormatarValor(numero, 2).remove(QLatin1Char('.'));
    case EFormatoCelula::Percentual:
        return FormatarValor(numero * 100, 2).remove(QLatin1Char('.')) + QLatin1Char('%');
    case EFormatoCelula::Inteiro:
        return QString::number(std::llround(numero));
    case EFormatoCelula::Quantidade:
    case EFormatoCelula::Geral:
        break;
    }
    // Quantities are not cut to four decimals as in TextoMostrado; up to 15 significant digits are
    // kept, so 0.1234567 becomes "0,1234567".
    return QString::number(numero, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Campo(const TCelula& celula) {
    switch (celula.Tipo) {
    case TCelula::ETipo::Vazia:
        return {};
    case TCelula::ETipo::Texto:
        return CampoCsv(celula.Texto);
    case TCelula::ETipo::Numero:
        return CampoNumericoCsv(NumeroCsv(celula.Numero, celula.Formato));
    case TCelula::ETipo::Formula:
        // Only the stored result is written, not the formula.
        return celula.ResultadoTexto ? CampoCsv(celula.Texto)
                                     : CampoNumericoCsv(NumeroCsv(celula.Numero, celula.Formato));
    }
    return {};
}

} // namespace

QString CampoCsv(const QString& texto) {
    // Sem o apóstrofo, "=HYPERLINK(...)" vindo do serviço viraria fórmula na planilha.
    if (!texto.isEmpty()) {
        const QChar c = texto.front();
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
            c == QLatin1Char('@'))
            return Aspas(QLatin1Char('\'') + texto);
    }
    return Aspas(texto);
}

QString CampoNumericoCsv(const QString& numero) {
    // No apostrophe here, or a negative value such as -5,00 would be read as text.
    return Aspas(numero);
}

QString LinhaCsv(const QStringList& campos) {
    return campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

namespace {

void AcrescentarLinhas(QByteArray& conteudo, const TTabelaExportacao& tabela) {
    for (const TLinhaTabela& linha : tabela.Linhas) {
        QStringList campos;
        for (const TCelula& celula : linha.Celulas)
            campos << Campo(celula);
        // Only trailing empty fields are dropped; those in the middle hold the columns in place,
        // so a, empty, b, empty gives a;;b.
        while (!campos.isEmpty() && campos.last().isEmpty())
            campos.removeLast();
        conteudo += LinhaCsv(campos).toUtf8();
    }
}

} // namespace

QByteArray CsvDaTabela(const TTabelaExportacao& tabela) {
    // The UTF-8 byte order mark lets Excel recognise the encoding and show accents correctly.
    QByteArray conteudo("\xEF\xBB\xBF");
    AcrescentarLinhas(conteudo, tabela);
    for (const TTabelaExportacao& folha : tabela.Folhas) {
        // A blank line separates one sheet from the next, as a CSV file has no sheets. Only this
        // level of Folhas is visited.
        conteudo += LinhaCsv({}).toUtf8();
        AcrescentarLinhas(conteudo, folha);
    }
    return conteudo;
}

bool GravarPlanilhaCsv(const TTabelaExportacao& tabela, const QString& caminho, QString& mensagem) {
    QString motivo;
    if (GravarArquivoAtomico(caminho, CsvDaTabela(tabela), motivo)) {
        // Clears any message left from an earlier attempt.
        mensagem.clear();
        return true;
    }
    mensagem = MensagemFalhaGravacao(caminho);
    return false;
}

} // namespace velquin
