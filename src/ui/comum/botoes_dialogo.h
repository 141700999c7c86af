#pragma once

// Os botões "OK" e "Cancelar" dos diálogos simples, com os textos em português mesmo sem o
// catálogo do Qt e ligados a accept() e reject() do diálogo (que o diálogo pode redefinir).

class QDialog;
class QDialogButtonBox;

namespace velquin {

QDialogButtonBox* CriarBotoesOkCancelar(QDialog* dialogo);

} // namespace velquin
