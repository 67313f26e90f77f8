<%
' Chart report drawing: grafico(rows, rows2, rows3, label column, value column)
' as a "pizza" chart. A page includes one of graphpie.asp, graphbarras.asp and
' graphlinha.asp, each of which defines grafico.
' Requer da pagina: funcoes.asp
Function grafico(tabela, tabela2, tabela3, rotulo, valor)
    grafico = KitGrafico("pizza", tabela, tabela2, tabela3, KitTexto(rotulo), KitTexto(valor))
End Function
%>
