-- Repository of the designer, schema version 2.
--
-- Long texts: TAMANHO is the most characters a field sends to the database.
-- Field builders before this version gave every memo field TAMANHO 6 (meant as
-- rows of the text box), which capped the generated forms' long texts at six
-- characters. Memo fields still holding 6 get 0: no limit in the browser; the
-- application database keeps refusing a text longer than its column.

UPDATE CAMPOS SET TAMANHO = 0
WHERE TIPO IN ('MEMO', 'MEMOFORMATADO') AND TAMANHO = 6;
