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
    decltype(&format_set_border) FormatSetBorder;
    decltype(&worksheet_set_row) WorksheetSetRow;
    decltype(&worksheet_merge_range) WorksheetMergeRange;
    decltype(&worksheet_insert_image_buffer_opt) WorksheetInsertImageBufferOpt;
    decltype(&worksheet_set_paper) WorksheetSetPaper;
    decltype(&worksheet_set_landscape) WorksheetSetLandscape;
    decltype(&worksheet_set_portrait) WorksheetSetPortrait;
    decltype(&worksheet_set_margins) WorksheetSetMargins;
    decltype(&worksheet_fit_to_pages) WorksheetFitToPages;
    decltype(&worksheet_repeat_rows) WorksheetRepeatRows;
    decltype(&worksheet_set_header) WorksheetSetHeader;
    decltype(&worksheet_set_footer) WorksheetSetFooter;
    decltype(&worksheet_center_horizontally) WorksheetCenterHorizontally;
    decltype(&worksheet_set_h_pagebreaks) WorksheetSetHPagebreaks;
};

// As funções, carregadas uma vez só; nullptr se a biblioteca não pôde ser carregada.
const TFuncoesXlsx* Xlsx();

} // namespace velquin
