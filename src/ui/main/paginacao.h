#pragma once

// Controles de paginação das abas de pesquisa e de favoritos, do mesmo jeito nas quatro: o
// botão de pesquisa enquanto a consulta corre, "< Anterior", "Próxima >", o rótulo e, nas abas
// de pesquisa, o seletor de páginas.

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace velquin {

inline const QString TEXTO_PESQUISAR = QStringLiteral("Pesquisar");

struct TControlesPaginacao {
    QPushButton* Pesquisar = nullptr;
    QPushButton* Anterior = nullptr;
    QLabel* Rotulo = nullptr;
    QPushButton* Proxima = nullptr;
    QComboBox* Paginas = nullptr; // só nas abas de pesquisa
    // Ligado enquanto o seletor é refeito: o tratador da troca de página não faz nada.
    bool* PreenchendoPaginas = nullptr;
};

// Pesquisa e páginas desabilitadas, "Pesquisando..." no botão.
void ComecarConsultaPagina(const TControlesPaginacao& controles);
// Pinta já o botão de pesquisa e os de página como a consulta os deixou, antes de uma chamada
// ao serviço, que bloqueia a janela: sem isso a tela mostraria os botões de antes durante toda a
// espera. Só repinta esses controles; o laço de eventos não roda.
void PintarConsultaEmCurso(const TControlesPaginacao& controles);
// O botão de pesquisa de volta; os de página ficam como a última página mostrada os deixou.
void TerminarConsultaPagina(const TControlesPaginacao& controles);
// Seletor, rótulo e botões a partir dos contadores da página mostrada.
void MostrarPaginacao(const TControlesPaginacao& controles, int pagina, int totalPaginas,
                      int totalResultados);
// Sem consulta: botões desabilitados, seletor vazio e desabilitado, o texto dado no rótulo.
void LimparPaginacao(const TControlesPaginacao& controles, const QString& texto);

} // namespace velquin
