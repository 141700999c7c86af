/*
 * Answers each request from three globals set by DefinirResposta, ignoring the request itself. The
 * answer stays until replaced, and the failure flag wins over status and body.
 */
#include "transporte_fuzz.h"

#include "service/transporte_http.h"

namespace velquin {

namespace {
int GStatus = 200;
QByteArray GCorpo;
bool GFalhar = false;
} // namespace

void fuzz::DefinirResposta(int status, const QByteArray& corpo, bool falharTransporte) {
    GStatus = status;
    GCorpo = corpo;
    GFalhar = falharTransporte;
}

TRespostaHttp ExecutarHttp(const TRequisicaoHttp&) {
    if (GFalhar)
        throw ErroComunicacao(QStringLiteral("Tempo esgotado"), QStringLiteral("sorteado"));
    return {GStatus, GCorpo};
}

} // namespace velquin
