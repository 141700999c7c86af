#pragma once

// O libxlsxwriter carregado na primeira planilha gravada, não na partida
// (domain/biblioteca_dinamica.h): ligado, ele e o minizip custavam ~2 ms de cada partida, e a
// maioria das sessões não exporta nada. Só planilha_xlsx.cpp usa estas funções.

#include <xlsxwriter.h>

namespace velquin {

struct TFuncoesXlsx {
    decltype(&workbook_new) WorkbookNew;
    decltype(&workbook_add_worksheet) WorkbookAddWorksheet;
    decltype(&workbook_add_format) WorkbookAddFormat;
    decltype(&workbook_close) WorkbookClose;
    decltype(&worksheet_set_column) WorksheetSetColumn;
    decltype(&worksheet_freeze_panes) WorksheetFreezePanes;
    decltype(&worksheet_write_blank) WorksheetWriteBlank;
    decltype(&worksheet_write_string) WorksheetWriteString;
    decltype(&worksheet_write_number) WorksheetWriteNumber;
    decltype(&worksheet_write_formula_str) WorksheetWriteFormulaStr;
    decltype(&worksheet_write_formula_num) WorksheetWriteFormulaNum;
    decltype(&format_set_font_size) FormatSetFontSize;
    decltype(&format_set_bold) FormatSetBold;
    decltype(&format_set_bg_color) FormatSetBgColor;
    decltype(&format_set_font_color) FormatSetFontColor;
    decltype(&format_set_bottom) FormatSetBottom;
    decltype(&format_set_top) FormatSetTop;
    decltype(&format_set_text_wrap) FormatSetTextWrap;
    decltype(&format_set_align) FormatSetAlign;
    decltype(&format_set_num_format) FormatSetNumFormat;
};

// As funções, carregadas uma vez só; nullptr se a biblioteca não pôde ser carregada.
const TFuncoesXlsx* Xlsx();

} // namespace velquin
