"""Caminhos da API lidos de src/domain/caminhos_api.h, a casa deles: as bancadas em Python
pedem pelo nome da constante (CAMINHOS["CAMINHO_LOGIN"]) e não soletram outra cópia."""

import os
import re

_CABECALHO = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                          "src", "domain", "caminhos_api.h")

with open(_CABECALHO, encoding="utf-8") as _arquivo:
    CAMINHOS = dict(re.findall(r'inline constexpr char (\w+)\[\] =\s*"([^"]*)";', _arquivo.read()))

if __name__ == "__main__":
    # Para os scripts de shell: "caminhos_api.py CAMINHO_LOGIN" imprime o caminho.
    import sys

    print(CAMINHOS[sys.argv[1]])
