<?php
// Reads generated markup the way a browser would, for assertions on elements
// and attributes rather than on text fragments.
final class KitHtml
{
    public static function xpath(string $html): DOMXPath
    {
        $documento = new DOMDocument();
        $anterior = libxml_use_internal_errors(true);
        $documento->loadHTML('<?xml encoding="UTF-8"?><!DOCTYPE html><html><body>' . $html . '</body></html>', LIBXML_NOERROR);
        libxml_clear_errors();
        libxml_use_internal_errors($anterior);
        return new DOMXPath($documento);
    }

    public static function um(string $html, string $consulta): DOMElement
    {
        $nos = self::xpath($html)->query($consulta);
        if ($nos === false || $nos->length !== 1) {
            throw new RuntimeException('Esperava um elemento para ' . $consulta . ', achei ' . ($nos ? $nos->length : 0) . " em:\n" . $html);
        }
        return $nos->item(0);
    }

    public static function contar(string $html, string $consulta): int
    {
        return self::xpath($html)->query($consulta)->length;
    }
}
