#include "support_ui/tela_durante_espera.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace velquin::teste {

namespace {

// O miolo do controle: nos cantos arredondados aparece o fundo do pai, que a pintura do
// controle sozinho não tem.
constexpr int BORDA_IGNORADA = 3;

QImage Miolo(const QImage& imagem) {
    return imagem
        .copy(imagem.rect().adjusted(BORDA_IGNORADA, BORDA_IGNORADA, -BORDA_IGNORADA,
                                     -BORDA_IGNORADA))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

TTelaDuranteEspera::TTelaDuranteEspera(ServidorHttpsTeste& servidor, const std::string& caminho,
                                       QWidget* janela)
    : FServidor(servidor), FCaminho(caminho), FJanela(janela->window()) {
    // Lidos aqui, na thread da janela; a thread do servidor só copia a área mostrada.
    QScreen* tela = FJanela->screen();
    const WId id = FJanela->winId();
    FServidor.DuranteEspera(FCaminho, [this, tela, id] {
        const QImage imagem = tela->grabWindow(id).toImage();
        std::lock_guard trava(FMutex);
        FTela = imagem;
    });
}

TTelaDuranteEspera::~TTelaDuranteEspera() {
    FServidor.DuranteEspera(FCaminho, nullptr);
}

bool TTelaDuranteEspera::Capturada() const {
    std::lock_guard trava(FMutex);
    return !FTela.isNull();
}

QImage TTelaDuranteEspera::Parte(const QWidget* controle) const {
    std::lock_guard trava(FMutex);
    const QPoint canto = controle->mapTo(FJanela, QPoint(0, 0));
    const qreal escala = FTela.devicePixelRatio();
    return Miolo(FTela.copy(QRect(canto * escala, controle->size() * escala)));
}

QImage ComoSePinta(QWidget* controle) {
    return Miolo(controle->grab().toImage());
}

} // namespace velquin::teste
