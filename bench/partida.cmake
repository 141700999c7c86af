# Piso da partida (bench/partida.py): só Qt Widgets, nada do programa.
add_executable(janela_minima ${CMAKE_CURRENT_LIST_DIR}/janela_minima.cpp)
target_link_libraries(janela_minima PRIVATE Qt6::Widgets)
