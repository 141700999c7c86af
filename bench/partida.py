#!/usr/bin/env python3
"""Partida do programa até a janela de acesso pintada, contra o piso de uma janela Qt mínima.

Cada rodada parte, em ordem alternada, o programa e os pisos (bench/janela_minima: vazia e com
uma linha de texto) num Xvfb próprio, e mede do lançamento do processo até a primeira descarga
da janela na tela: a linha "Flushing top level" que o Qt escreve com
QT_LOGGING_RULES=qt.widgets.painting.info=true. A mesma regra vale para os três; o programa,
com mais widgets, escreve mais linhas, o que pesa contra ele. Entre duas partidas há uma pausa:
sem ela, o Xvfb ainda está liberando o cliente anterior e a criação da QApplication seguinte
espera por ele, o que soma o mesmo atraso aos dois lados e aproxima as razões de 1.

O perfil (HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR) é uma pasta temporária descartável.

Uso: bench/partida.py [--rodadas 40] [--build build/release] [--pausa 0.15]
                      [--outro NOME=EXECUTÁVEL ...]   (outra versão do programa na mesma rotação)
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MARCA = b"qt.widgets.painting: Flushing top level"


def iniciar_xvfb(pasta):
    leitura, escrita = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(escrita), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(escrita,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=pasta)
    os.close(escrita)
    with os.fdopen(leitura) as f:
        tela = f.readline().strip()
    if not tela:
        xvfb.kill()
        sys.exit("Xvfb não subiu")
    return xvfb, ":" + tela


def partida(comando, ambiente, limite=10.0):
    """ms do lançamento à primeira descarga da janela; None se ela não veio."""
    inicio = time.perf_counter()
    processo = subprocess.Popen(comando, env=ambiente, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
    vigia = threading.Timer(limite, processo.kill)  # uma janela que nunca vem não trava a rodada
    vigia.start()
    ms = None
    for linha in processo.stderr:
        if linha.startswith(MARCA):
            ms = (time.perf_counter() - inicio) * 1000
            break
    vigia.cancel()
    processo.kill()
    processo.wait()
    processo.stderr.close()
    return ms


def quartis(valores):
    q = statistics.quantiles(valores, n=4) if len(valores) > 1 else valores * 3
    return q[0], q[2]


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rodadas", type=int, default=40)
    p.add_argument("--build", default=os.path.join(raiz, "build", "release"))
    p.add_argument("--pausa", type=float, default=0.15,
                   help="segundos entre partidas, para o Xvfb liberar o cliente anterior")
    p.add_argument("--outro", action="append", default=[], metavar="NOME=EXECUTÁVEL",
                   help="outra versão do programa, medida na mesma rotação (antes e depois)")
    args = p.parse_args()

    binarios = os.path.join(args.build, "bin")
    programas = {
        "programa": [os.path.join(binarios, "VelquinConsulta")],
        "janela vazia": [os.path.join(binarios, "janela_minima")],
        "janela com texto": [os.path.join(binarios, "janela_minima"), "--texto"],
    }
    projetos = ["programa"]
    for outro in args.outro:
        nome, _, caminho = outro.partition("=")
        programas[nome] = [os.path.abspath(caminho)]
        projetos.append(nome)
    pisos = ["janela vazia", "janela com texto"]
    for comando in programas.values():
        if not os.access(comando[0], os.X_OK):
            sys.exit(f"falta {comando[0]} (cmake --build --preset release)")

    pasta = tempfile.mkdtemp(prefix="velquin-partida-")
    os.chmod(pasta, 0o700)
    xvfb, tela = iniciar_xvfb(pasta)
    try:
        ambiente = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_"))}
        ambiente.update(DISPLAY=tela, HOME=pasta, XDG_DATA_HOME=os.path.join(pasta, "share"),
                        XDG_RUNTIME_DIR=pasta, QT_QPA_PLATFORM="xcb",
                        QT_LOGGING_RULES="qt.widgets.painting.info=true")
        nomes = list(programas)
        tempos = {n: [] for n in nomes}
        for rodada in range(args.rodadas + 1):
            ordem = nomes if rodada % 2 == 0 else nomes[::-1]
            medidas = {}
            for nome in ordem:
                medidas[nome] = partida(programas[nome], ambiente)
                time.sleep(args.pausa)
            if rodada == 0 or None in medidas.values():
                continue  # aquecimento (cache de disco, fontconfig) ou partida sem janela
            for nome in nomes:
                tempos[nome].append(medidas[nome])
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(pasta, ignore_errors=True)

    n = len(tempos["programa"])
    if n == 0:
        sys.exit("nenhuma rodada completa")
    print(f"Partida até a janela pintada, {n} rodadas intercaladas (Xvfb, xcb):")
    for nome in nomes:
        print(f"  {nome:18s} mediana {statistics.median(tempos[nome]):7.1f} ms")
    for projeto in projetos:
        for piso in pisos:
            razoes = [a / b for a, b in zip(tempos[projeto], tempos[piso])]
            q1, q3 = quartis(razoes)
            print(f"  {projeto} / {piso:18s} razão {statistics.median(razoes):.3f} "
                  f"(quartis {q1:.3f}–{q3:.3f}, faixa {min(razoes):.3f}–{max(razoes):.3f})")


if __name__ == "__main__":
    main()
