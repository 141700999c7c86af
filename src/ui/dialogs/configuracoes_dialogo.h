#pragma once

// O diálogo "Configurações": controles, carga e gravação das configurações e limpeza do cache
// (configuracoes_dialogo.cpp).

#include "domain/configuracoes.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velquin {

// Diálogo de configurações: carrega as configurações ao abrir e grava ao confirmar (OK).
// Não recebe nem devolve configurações: quem chama vê só o resultado modal.
class TfrmConfiguracoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfiguracoes(QWidget* pai = nullptr);
    ~TfrmConfiguracoes() override;

    // Valores de configuração de cada entrada da lista "Referência SINAPI:" (0 = "AUTOMATICA").
    const QStringList& ValoresReferencia() const { return FValoresReferencia; }

private:
    void MontarControles();
    void CarregarReferencias();
    void ExibirConfiguracoes();
    void GravarConfiguracoes();

    void btnSalvarClick();
    void btnCancelarClick();
    void btnLimparCacheClick();

    TConfiguracoes FConfiguracoes;
    QStringList FValoresReferencia;

    QComboBox* cbEstado = nullptr;
    QComboBox* cbResultadosPorPagina = nullptr;
    QComboBox* cbRegime = nullptr;
    QComboBox* cbReferencia = nullptr;
    QComboBox* cbAbaInicial = nullptr;
    QCheckBox* chkCarregarAoIniciar = nullptr;
    QCheckBox* chkConfirmarAoSair = nullptr;
    QPushButton* btnLimparCache = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
};

} // namespace velquin
