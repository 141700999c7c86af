#!/usr/bin/env python3
"""Gera os arquivos compactos do serviço de referência a partir das tabelas SINAPI longas.

Entrada: insumos.csv.gz, composicoes.csv.gz e composicao_itens.csv.gz (pasta --fonte).
Saída (pasta --saida): textos.csv.gz, precos.csv.gz e composicao_itens.csv.gz (cópia).
Regime: D desonerado, N não desonerado. Origem: C coletado, CR coeficiente de
representatividade, AS atribuído São Paulo, vazio quando a fonte não a tem.

Nenhum valor é alterado: as descrições e metadados repetidos em cada estado viram uma
"variante" numerada, e cada preço aponta para a sua. Só a biblioteca padrão do Python.
"""
import argparse
import collections
import csv
import gzip
import io
import os
import shutil

ORIGENS = {"COLETADO": "C", "COEFICIENTE DE REPRESENTATIVIDADE": "CR",
           "ATRIBUÍDO SÃO PAULO": "AS", "C": "C", "CR": "CR", "AS": "AS", "": ""}
REGIMES = {"desonerado": "D", "nao_desonerado": "N"}


def ler(caminho):
    with gzip.open(caminho, "rt", encoding="utf-8", newline="") as f:
        yield from csv.DictReader(f, delimiter=";")


def gravar(caminho, linhas):
    with open(caminho, "wb") as bruto:
        with gzip.GzipFile(fileobj=bruto, mode="wb", compresslevel=9, mtime=0) as gz:
            texto = io.TextIOWrapper(gz, encoding="utf-8", newline="")
            w = csv.writer(texto, delimiter=";", lineterminator="\n")
            for linha in linhas:
                w.writerow(linha)
            texto.flush()
            texto.detach()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--fonte", required=True)
    ap.add_argument("--saida", required=True)
    a = ap.parse_args()

    variantes = {}          # texto -> id
    precos = []             # (tipo, mes, uf, regime, codigo, preco, origem, variante)
    for tipo, arq in (("I", "insumos.csv.gz"), ("C", "composicoes.csv.gz")):
        for r in ler(os.path.join(a.fonte, arq)):
            if tipo == "I":
                meta = (tipo, r["codigo"], r["descricao"], r["unidade"], "", "", "", "", "", "", "")
                valor = r["preco"]
            else:
                meta = (tipo, r["codigo"], r["descricao"], r["unidade"], r["classe"], r["classe_sigla"],
                        r["tipo"], r["tipo_sigla"], r["agrupador_codigo"], r["agrupador"], r["vinculo"])
                valor = r["custo"]
            vid = variantes.setdefault(meta, len(variantes) + 1)
            precos.append((tipo, r["mes"], r["uf"], REGIMES[r["regime"]], r["codigo"], valor,
                           ORIGENS[r["origem"]], vid))

    # Variante padrão de cada código: a mais frequente; só as outras vão escritas no preço.
    contagem = collections.Counter((p[0], p[4], p[7]) for p in precos)
    padrao = {}
    for (tipo, codigo, vid), n in sorted(contagem.items(), key=lambda x: -x[1]):
        padrao.setdefault((tipo, codigo), vid)

    gravar(os.path.join(a.saida, "textos.csv.gz"),
           [("variante", "tipo", "codigo", "descricao", "unidade", "classe", "classe_sigla", "tipo1",
             "tipo1_sigla", "agrupador_codigo", "agrupador", "vinculo", "padrao")] +
           [(vid,) + meta + (1 if padrao[(meta[0], meta[1])] == vid else 0,)
            for meta, vid in sorted(variantes.items(), key=lambda x: x[1])])

    def linhas_precos():
        # Blocos "#;tipo;mes;uf;regime"; dentro do bloco os códigos crescem e cada linha traz a
        # diferença para o código anterior (comprime bem melhor que o código inteiro).
        yield ("#bloco", "tipo", "mes", "uf", "regime")
        bloco = None
        anterior = 0
        for p in sorted(precos, key=lambda p: (p[0], p[1], p[2], p[3], int(p[4]))):
            if p[:4] != bloco:
                bloco = p[:4]
                anterior = 0
                yield ("#",) + bloco
            extra = () if padrao[(p[0], p[4])] == p[7] else (p[7],)
            yield (int(p[4]) - anterior, p[5], p[6]) + extra
            anterior = int(p[4])
    gravar(os.path.join(a.saida, "precos.csv.gz"), linhas_precos())
    shutil.copyfile(os.path.join(a.fonte, "composicao_itens.csv.gz"),
                    os.path.join(a.saida, "composicao_itens.csv.gz"))


if __name__ == "__main__":
    main()
