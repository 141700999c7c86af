/*
 * Binds libxlsxwriter at run time and hands out its functions as a table of pointers. The first
 * call to Xlsx runs Carregar, which opens the library and looks up each symbol; later calls reuse
 * that outcome, success or failure. Callers must test the result for nullptr before using a
 * pointer from it.
 */
#include "exportacao/biblioteca_xlsxwriter.h"

#include "domain/biblioteca_dinamica.h"

#include <mutex>

namespace velquin {

namespace {

// O nome com que o executável ligava ao libxlsxwriter (pacote libxlsxwriter4).
constexpr const char* BIBLIOTECA = "libxlsxwriter.so.4";

// The && chain stops at the first symbol that does not resolve, leaving f partly filled, so the
// table counts only when this returns true.
bool Carregar(TFuncoesXlsx& f) {
    // Static so the library object outlives this call: the pointers stored in f are used long
    // after it returns.
    static TBibliotecaDinamica b(BIBLIOTECA);
    // The compiler does not tie the string to the member beside it; a wrong pair would call one
    // function through another's signature.
    return b.Resolver("workbook_new", f.WorkbookNew) &&
           b.Resolver("workbook_add_worksheet", f.WorkbookAddWorksheet) &&
           b.Resolver("workbook_add_format", f.WorkbookAddFormat) &&
           b.Resolver("workbook_close", f.WorkbookClose) &&
           b.Resolver("worksheet_set_column", f.WorksheetSetColumn) &&
           b.Resolver("worksheet_freeze_panes", f.WorksheetFreezePanes) &&
           b.Resolver("worksheet_write_blank", f.WorksheetWriteBlank) &&
           b.Resolver("worksheet_write_string", f.WorksheetWriteString) &&
           b.Resolver("worksheet_write_number", f.WorksheetWriteNumber) &&
           b.Resolver("worksheet_write_formula_str", f.WorksheetWriteFormulaStr) &&
           b.Resolver("worksheet_write_formula_num", f.WorksheetWriteFormulaNum) &&
           b.Resolver("format_set_font_size", f.FormatSetFontSize) &&
           b.Resolver("format_set_bold", f.FormatSetBold) &&
           b.Resolver("format_set_bg_color", f.FormatSetBgColor) &&
           b.Resolver("format_set_font_color", f.FormatSetFontColor) &&
           b.Resolver("format_set_bottom", f.FormatSetBottom) &&
           b.Resolver("format_set_top", f.FormatSetTop) &&
           b.Resolver("format_set_text_wrap", f.FormatSetTextWrap) &&
           b.Resolver("format_set_align", f.FormatSetAlign) &&
           b.Resolver("format_set_num_format", f.FormatSetNumFormat) &&
           b.Resolver("format_set_border", f.FormatSetBorder) &&
           b.Resolver("worksheet_set_row", f.WorksheetSetRow) &&
           b.Resolver("worksheet_merge_range", f.WorksheetMergeRange) &&
           b.Resolver("worksheet_insert_image_buffer_opt", f.WorksheetInsertImageBufferOpt) &&
           b.Resolver("worksheet_set_paper", f.WorksheetSetPaper) &&
           b.Resolver("worksheet_set_landscape", f.WorksheetSetLandscape) &&
           b.Resolver("worksheet_set_portrait", f.WorksheetSetPortrait) &&
           b.Resolver("worksheet_set_margins", f.WorksheetSetMargins) &&
           b.Resolver("worksheet_fit_to_pages", f.WorksheetFitToPages) &&
           b.Resolver("worksheet_repeat_rows", f.WorksheetRepeatRows) &&
           b.Resolver("worksheet_set_header", f.WorksheetSetHeader) &&
           b.Resolver("worksheet_set_footer", f.WorksheetSetFooter) &&
           b.Resolver("worksheet_center_horizontally", f.WorksheetCenterHorizontally) &&
           b.Resolver("worksheet_set_h_pagebreaks", f.WorksheetSetHPagebreaks);
}

} // namespace

const TFuncoesXlsx* Xlsx() {
    static std::once_flag uma;
    static TFuncoesXlsx funcoes{};
    static bool carregada = false;
    // Concurrent first callers wait here until loading ends, so they read carregada and funcoes
    // already settled. A false result still completes the call_once, so a failed load is not tried
    // again.
    std::call_once(uma, [] { carregada = Carregar(funcoes); });
    return carregada ? &funcoes : nullptr;
}

} // namespace velquin
