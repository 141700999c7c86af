#include "ui/orcamento/progresso_precificacao.h"

#include "cache/consulta_pagina.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/progresso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace velquin {

bool PrecificarMostrandoProgresso(QWidget* dono, const std::vector<TItemCatalogo>& itens,
                                  const QString& estado, const QString& referencia,
                                  TResultadoPrecificacao& resultado,
                                  const std::function<void(const QString&)>& status) {
    const int total = int(itens.size());
    QProgressDialog progresso(QStringLiteral("Consultando preços..."), QStringLiteral("Cancelar"),
                              0, total, dono);
    progresso.setObjectName(QStringLiteral("dlgPrecificacao"));
    // Do cache a precificação leva milissegundos: o diálogo só aparece quando demora.
    PrepararProgresso(progresso, QStringLiteral("Preços do orçamento"), 400);
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimaPintura = 0;
    resultado =
        PrecificarItens(itens, estado, referencia, ConsultarPaginaDoItem, [&](int feitos, int) {
            // Itens do cache chegam aos milhares por segundo: a barra anda no máximo a cada 40 ms.
            if (feitos == total || relogio.elapsed() - ultimaPintura >= 40) {
                ultimaPintura = relogio.elapsed();
                progresso.setLabelText(
                    QStringLiteral("Consultando preços: %1 de %2 itens...").arg(feitos).arg(total));
                const bool jaVisivel = progresso.isVisible();
                progresso.setValue(feitos); // processa os eventos: o "Cancelar" é atendido aqui
                // ... a não ser na vez em que o diálogo aparece, em que o Qt só o mostra.
                if (!jaVisivel && progresso.isVisible())
                    QCoreApplication::processEvents();
            }
            return !progresso.wasCanceled();
        });
    // Aberto e modal, o progresso ficaria sobre a caixa da falha e a bloquearia.
    progresso.close();
    switch (resultado.Fim) {
    case EFimPrecificacao::Concluida:
        return true;
    case EFimPrecificacao::Cancelada:
        status(QStringLiteral("Consulta de preços cancelada: nenhum preço foi alterado."));
        return false;
    case EFimPrecificacao::Falhou:
        status(QStringLiteral("Falha na consulta de preços: nenhum preço foi alterado."));
        MostrarAviso(dono, resultado.Mensagem + QStringLiteral("\n\nNenhum preço foi alterado."),
                     QMessageBox::Warning);
        return false;
    }
    return false;
}

} // namespace velquin
