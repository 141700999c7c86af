#include "ui/detail/abrir_detalhe.h"

#include "ui/comum/caixa_mensagem.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"

namespace velquin {

// A janela existe só enquanto está aberta: nada fica guardado entre uma abertura e outra.
void AbrirDetalheComposicao(QWidget* dono, const QString& codigo, const QString& estado,
                            const QString& regime, const QString& referencia) {
    TfrmDetalheComposicao janela(dono, codigo, estado, regime, referencia);
    janela.CarregarComposicao();
    ExecutarModal(&janela);
}

void AbrirDetalheInsumo(QWidget* dono, const QString& codigo, const QString& estado,
                        const QString& regime, const QString& referencia) {
    TfrmDetalheInsumo janela(dono, codigo, estado, regime, referencia);
    janela.CarregarInsumo();
    ExecutarModal(&janela);
}

} // namespace velquin
