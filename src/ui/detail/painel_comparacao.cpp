/*
 * Shows an item's price by state, with a sorted bar chart under a heading that names the extremes.
 * AoMostrar starts the load; Carregar clears the old data, asks the service, filters and sorts the
 * answer through LerComparacao and hands the list to the chart. FCarregando blocks a second load
 * while one is running, and FCarregado stops AoMostrar from asking again after a good answer. The
 * chart height has to be set before AplicarLarguras, which derives the content height from it.
 */
#include "ui/detail/painel_comparacao.h"

#include "domain/codigos.h"
#include "domain/leitores_json.h"
#include "service/api_cliente.h"
#include "ui/comum/moldura_detalhe.h"
#include "ui/detail/formatos_detalhe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velquin {

QList<TComparacaoEstado> LerComparacao(const Json& comparacao, const QString& chavePreco) {
    QList<TComparacaoEstado> lista;
    if (!comparacao.is_array())
        return lista;
    // The byte array has a name so that the pointer from constData() stays valid for the whole
    // loop.
    const QByteArray chave = chavePreco.toUtf8();
    for (const Json& elemento : comparacao) {
        if (!elemento.is_object())
            continue;
        const double preco = LerNumero(elemento, chave.constData());
        // Zero and negative prices are dropped, which lets Carregar divide by the lowest price;
        // NaN and infinity are dropped because OrdenarComparacao expects finite values.
        if (preco > 0 && std::isfinite(preco))
            lista.append({LerTexto(elemento, "estado"), preco});
    }
    OrdenarComparacao(lista);
    return lista;
}

TPainelComparacao::TPainelComparacao(const TVarianteComparacao& variante, TContextoDetalhe contexto,
                                     QWidget* pai)
    : QWidget(pai), FVariante(variante), FContexto(std::move(contexto)) {
    setObjectName(QStringLiteral("painelComparacao"));
    sbComparacao = CriarRolagemPainel(this, QStringLiteral("sbComparacao"));
    sbComparacao->viewport()->installEventFilter(this);

    FConteudo = new QWidget;
    pnlComparacaoTopo = new QWidget(FConteudo);
    pnlComparacaoTopo->setObjectName(QStringLiteral("pnlComparacaoTopo"));
    pnlComparacaoTopo->setGeometry(0, 0, 800, 76);
    pnlComparacaoTopo->setAutoFillBackground(true);
    pnlComparacaoTopo->setStyleSheet(QStringLiteral("#pnlComparacaoTopo { background: white; }"));
    lblComparacaoTitulo = CriarRotuloPainel(
        pnlComparacaoTopo, "lblComparacaoTitulo", QRect(12, 10, 760, 20), false,
        QStringLiteral("Comparação dos preços SINAPI entre as unidades federativas"));
    lblComparacaoInfo =
        CriarRotuloPainel(pnlComparacaoTopo, "lblComparacaoInfo", QRect(12, 39, 760, 22), true,
                          QStringLiteral("Abra esta aba para consultar os preços por estado."));
    pbComparacao = new TGraficoComparacao(variante.Moeda, FConteudo);
    pbComparacao->setObjectName(QStringLiteral("pbComparacao"));
    pbComparacao->setGeometry(0, 82, 800, 200);
    // The scroll area takes ownership of FConteudo here, which was created without a parent.
    sbComparacao->setWidget(FConteudo);
    AplicarLarguras();
}

void TPainelComparacao::AoMostrar() {
    // A load that failed or was refused leaves FCarregado false, so showing the tab again makes
    // another attempt.
    if (!FCarregado && !FCarregando)
        Carregar();
}

void TPainelComparacao::Carregar() {
    if (FCarregando)
        return;
    // Set this early because processEvents further down can deliver events that call this method
    // again.
    FCarregando = true;
    FComparacao.clear();
    pbComparacao->DefinirEstados(FComparacao);
    auto status = [&](const QString& texto) {
        if (FContexto.Status)
            FContexto.Status->setText(texto);
    };
    // Each way out below runs this; a return without it would leave loading blocked and the close
    // button disabled.
    auto terminar = [&] {
        FCarregando = false;
        if (FContexto.Fechar)
            FContexto.Fechar->setEnabled(true);
    };

    if (FVariante.RecusaSemEncargos && FContexto.Regime == REGIME_SEM_ENCARGOS) {
        lblComparacaoTitulo->setText(QStringLiteral(
            "A comparação por estados não está disponível para o regime sem encargos."));
        lblComparacaoInfo->clear();
        terminar();
        return;
    }
    // Só desonerado ou não desonerado: qualquer outro código compara o desonerado.
    const TRegime& regime = *RegimePorCodigo(
        FContexto.Regime == REGIME_NAO_DESONERADO ? REGIME_NAO_DESONERADO : REGIME_DESONERADO);
    const QString& chave = regime.CampoPreco;
    const QString& rotulo = regime.Texto;

    lblComparacaoTitulo->setText(QStringLiteral("Consultando preços dos 27 estados..."));
    lblComparacaoInfo->setText(QStringLiteral("Regime: ") + rotulo +
                               QStringLiteral("  |  Referência: ") +
                               FVariante.Referencia(FContexto.Referencia));
    status(QStringLiteral("Consultando comparação de preços por estado..."));
    if (FContexto.Fechar)
        FContexto.Fechar->setEnabled(false);
    pbComparacao->update();
    // Gives the labels and the cleared chart a chance to paint before the request, whose result is
    // used as soon as the call returns.
    QCoreApplication::processEvents();

    Json resposta;
    QString mensagem;
    if (!CompararPrecosEstados(FContexto.Codigo, FVariante.Tipo, FContexto.Referencia, resposta,
                               mensagem)) {
        lblComparacaoTitulo->setText(mensagem);
        status(mensagem);
        terminar();
        return;
    }
    if (!resposta.is_object() || !resposta.contains("comparacao") ||
        !resposta["comparacao"].is_array()) {
        const QString texto = QStringLiteral("A API não retornou a lista de preços por estado.");
        lblComparacaoTitulo->setText(texto);
        status(texto);
        terminar();
        return;
    }
    FComparacao = LerComparacao(resposta["comparacao"], chave);
    const int quantidade = int(FComparacao.size());
    if (quantidade > 0) {
        // The list is sorted by price, so its ends are the extremes. Prices of 40 and 50 give (50
        // - 40) / 40 * 100 = 25; a single state gives 0.
        const auto& menor = FComparacao.first();
        const auto& maior = FComparacao.last();
        const double diferenca = (maior.Preco - menor.Preco) / menor.Preco * 100;
        lblComparacaoTitulo->setText(
            QStringLiteral("%1 estados com preço disponível  |  Regime: ").arg(quantidade) +
            rotulo);
        lblComparacaoInfo->setText(QStringLiteral("Menor: ") + menor.UF + QStringLiteral(" (") +
                                   FVariante.Moeda(menor.Preco) + QStringLiteral(")  |  Maior: ") +
                                   maior.UF + QStringLiteral(" (") + FVariante.Moeda(maior.Preco) +
                                   QStringLiteral(")  |  Diferença: ") +
                                   FormatarDecimalLocal(diferenca) + QStringLiteral("%"));
    } else {
        lblComparacaoTitulo->setText(
            QStringLiteral("Não há preços disponíveis para este item na referência selecionada."));
        lblComparacaoInfo->clear();
    }
    pbComparacao->DefinirEstados(FComparacao);
    pbComparacao->resize(pbComparacao->width(), AlturaGraficoComparacao(quantidade));
    sbComparacao->verticalScrollBar()->setValue(0);
    // An answer with no usable price also counts as loaded, so AoMostrar does not repeat the
    // request.
    FCarregado = true;
    AplicarLarguras();
    pbComparacao->update();
    status(QStringLiteral("Comparação por estado atualizada."));
    terminar();
}

void TPainelComparacao::AplicarLarguras() {
    // 420 is the floor: a 900-pixel viewport gives 876, while a 400-pixel one gives 420 and so
    // content wider than the view.
    const int largura = std::max(sbComparacao->viewport()->width() - 24, 420);
    pnlComparacaoTopo->resize(largura, pnlComparacaoTopo->height());
    pbComparacao->resize(largura, pbComparacao->height());
    lblComparacaoTitulo->resize(largura - 24, lblComparacaoTitulo->height());
    lblComparacaoInfo->resize(largura - 24, lblComparacaoInfo->height());
    // The content ends where the chart does: with its top at 82 and 861 pixels of height for 27
    // states (31 * 27 + 24), this gives 943.
    FConteudo->resize(largura, pbComparacao->geometry().bottom() + 1);
}

bool TPainelComparacao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == sbComparacao->viewport() && evento->type() == QEvent::Resize)
        AplicarLarguras();
    return QWidget::eventFilter(objeto, evento);
}

} // namespace velquin
