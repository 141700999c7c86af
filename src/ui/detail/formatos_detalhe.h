#pragma once

// Formatos numéricos e de texto próprios das janelas de detalhe. A janela de composição usa os
// separadores do locale padrão do programa (QLocale(), pt_BR em execução normal); a de insumo
// fixa "," e "." como as grades da janela principal (domain/dinheiro.h).

#include <QString>

namespace velquin {

// Arredonda para o inteiro mais próximo, meio para o par; valores não finitos ou fora da faixa
// de int são presos aos limites (0 para NaN), para que nenhuma coordenada estoure.
int ArredondarPar(double valor);

// "#,##0.00" (ou outra quantidade de casas) com os separadores de QLocale().
QString FormatarNumeroLocal(double valor, int casas = 2);
// "R$ " + "#,##0.00" com os separadores de QLocale().
QString FormatarMoedaLocal(double valor);
// "#,##0.0000" com os separadores de QLocale().
QString FormatarCoeficiente(double valor);
// "0.00" (sem agrupamento) com os separadores de QLocale().
QString FormatarDecimalLocal(double valor);
// "+0.00;-0.00;0.00" com "," decimal e "." de milhar fixos: "+3,00", "-2,50", "0,00".
QString FormatarPercentualSinal(double valor);

// Referência da janela de composição: aceita texto de 10 caracteres ou mais
// ("2025-03-01T00:00:00" vira "Março/2025"); qualquer outro texto volta igual.
QString FormatarReferenciaPrefixo(const QString& texto);
// Referência da janela de insumo: só um texto de exatamente 10 caracteres é convertido.
QString FormatarReferenciaExata(const QString& texto);

// Quebra o texto em linhas de até "largura" caracteres, palavra a palavra (uma palavra maior que
// a largura fica inteira na sua linha); linhas unidas por "\r\n". Texto vazio ou em branco: "".
QString QuebrarTexto(const QString& texto, int largura);

} // namespace velquin
